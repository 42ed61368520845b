// A second process for the DDE tests: a DDE client, and on request a DDE server, driven by
// commands on standard input, one per line; it answers on standard output, one line each.
//
// Client commands (one conversation at a time):
//   connect <service> <topic>      "OK" or "FAIL <error>"
//   request <item>                 "VALUE <text>" (bytes up to the first zero, then
//                                  " [zero]" when one ended them) or "FAIL <error>"
//   poke <item> <text>             "OK" or "FAIL <error>" (the text and a zero)
//   execute <text...>              "OK" or "FAIL <error>"
//   advise <item> / unadvise <item>   "OK" or "FAIL <error>"
//   timeout <ms>                   "OK": the transactions' time-out
//   disconnect                     "OK" or "FAIL 0"
// Advised values arrive as "ADVISE <item> <text> thread=<main|other>".
// Server commands:
//   serve <base> <topic> <item...> registers "<base>_nnn" with a topic of string items;
//                                  "SERVICE <name>" or "FAIL <error>"
//   set <item> <text>              sets a served item: "OK"
//   freeze <ms>                    blocks the event loop (a hung server): "OK" after
// "quit" ends the peer.
#include "platform/dde/DDEConv.h"
#include "platform/dde/DDEServer.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QThread>

#include <cstdio>
#include <memory>
#include <unistd.h>

namespace {

void Say(const QString& strLine)
{
    std::printf("%s\n", strLine.toUtf8().constData());
    std::fflush(stdout);
}

QString Shown(const QByteArray& abyData)
{
    const qsizetype nZero = abyData.indexOf('\0');
    QString str = QString::fromLatin1(nZero < 0 ? abyData : abyData.left(nZero));
    str.replace(QLatin1Char('\t'), QLatin1String("\\t"));
    return nZero >= 0 ? str + QStringLiteral(" [zero]") : str;
}

class CPeerConv : public platform::CDDEConv {
public:
    using platform::CDDEConv::CDDEConv;
    bool OnAdviseData(uint16_t, const QString&, const QString& strItem, const QByteArray& abyData) override
    {
        const bool bMain = QThread::currentThread() == QCoreApplication::instance()->thread();
        Say(QStringLiteral("ADVISE %1 %2 thread=%3").arg(strItem, Shown(abyData), bMain ? "main" : "other"));
        return true;
    }
};

struct SPeer {
    std::unique_ptr<platform::CDDEServer> pServer;
    platform::CDDETopic topic;
    std::vector<std::unique_ptr<platform::CDDEStringItem>> items;
    CPeerConv conv;
};

QString Rest(const QString& strLine, int nWords)
{
    QString str = strLine;
    for (int i = 0; i < nWords; ++i) {
        const qsizetype n = str.indexOf(QLatin1Char(' '));
        if (n < 0)
            return {};
        str = str.mid(n + 1);
    }
    return str;
}

void Handle(SPeer& peer, const QString& strLine)
{
    const QStringList lst = strLine.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (lst.isEmpty())
        return;
    const QString& strCmd = lst.at(0);
    auto fnResult = [&](bool bOk) {
        Say(bOk ? QStringLiteral("OK") : QStringLiteral("FAIL %1").arg(peer.conv.LastError()));
    };
    if (strCmd == "quit") {
        QCoreApplication::exit(0);
    } else if (strCmd == "connect" && lst.size() >= 3) {
        uint32_t nError = 0;
        const bool bOk = peer.conv.Connect(lst.at(1), lst.at(2), &nError);
        Say(bOk ? QStringLiteral("OK") : QStringLiteral("FAIL %1").arg(nError));
    } else if (strCmd == "request" && lst.size() >= 2) {
        QByteArray aby;
        if (peer.conv.Request(lst.at(1), aby))
            Say(QStringLiteral("VALUE ") + Shown(aby));
        else
            fnResult(false);
    } else if (strCmd == "poke" && lst.size() >= 2) {
        QByteArray aby = Rest(strLine, 2).toLatin1();
        aby.append('\0');
        fnResult(peer.conv.Poke(platform::kClipboardText, lst.at(1), aby));
    } else if (strCmd == "execute") {
        fnResult(peer.conv.Execute(Rest(strLine, 1)));
    } else if (strCmd == "advise" && lst.size() >= 2) {
        fnResult(peer.conv.StartAdvise(lst.at(1)));
    } else if (strCmd == "unadvise" && lst.size() >= 2) {
        fnResult(peer.conv.StopAdvise(lst.at(1)));
    } else if (strCmd == "timeout" && lst.size() >= 2) {
        peer.conv.SetTimeoutMs(lst.at(1).toInt());
        Say("OK");
    } else if (strCmd == "disconnect") {
        Say(peer.conv.Disconnect() ? QStringLiteral("OK") : QStringLiteral("FAIL 0"));
    } else if (strCmd == "serve" && lst.size() >= 3) {
        peer.pServer = std::make_unique<platform::CDDEServer>();
        const QString strService = peer.pServer->RegisterInstanceService(lst.at(1));
        if (strService.isEmpty()) {
            Say(QStringLiteral("FAIL %1").arg(peer.pServer->GetDdeError()));
            return;
        }
        peer.topic.m_strName = lst.at(2);
        peer.topic.m_strServiceName = lst.at(1);
        peer.pServer->AddTopic(&peer.topic);
        for (int i = 3; i < lst.size(); ++i) {
            peer.items.push_back(std::make_unique<platform::CDDEStringItem>(lst.at(i)));
            peer.topic.AddItem(peer.items.back().get());
        }
        Say(QStringLiteral("SERVICE ") + strService);
    } else if (strCmd == "set" && lst.size() >= 2) {
        if (auto* pItem = dynamic_cast<platform::CDDEStringItem*>(peer.topic.FindItem(lst.at(1))))
            pItem->SetValue(Rest(strLine, 2));
        Say("OK");
    } else if (strCmd == "freeze" && lst.size() >= 2) {
        QThread::msleep(static_cast<unsigned long>(lst.at(1).toInt()));
        Say("OK");
    } else {
        Say(QStringLiteral("ERR unknown command"));
    }
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    SPeer peer;
    QByteArray abyInput;
    QSocketNotifier notifier(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, [&] {
        char ab[4096];
        const ssize_t n = ::read(STDIN_FILENO, ab, sizeof(ab));
        if (n <= 0) {
            notifier.setEnabled(false);
            QCoreApplication::exit(0);
            return;
        }
        abyInput.append(ab, static_cast<qsizetype>(n));
        qsizetype nEnd;
        while ((nEnd = abyInput.indexOf('\n')) >= 0) {
            const QString strLine = QString::fromUtf8(abyInput.left(nEnd)).trimmed();
            abyInput.remove(0, nEnd + 1);
            Handle(peer, strLine);
        }
    });
    Say("READY");
    return app.exec();
}
