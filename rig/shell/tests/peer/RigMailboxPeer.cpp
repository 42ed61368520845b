// A second process for the tests of the rig program's mailbox: hands each command given
// on its command line to the mailbox named by the first argument, one after the other,
// and prints the replies as a JSON array (null for a command without a reply in 7 s).

#include "protocol/RigCommandMailbox.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList astrArgs = app.arguments();
    if (astrArgs.size() < 2) {
        std::fprintf(stderr, "usage: %s <mailbox name> <command>...\n", argv[0]);
        return 2;
    }
    CRigCommandMailbox mailbox;
    if (!mailbox.Open(astrArgs.at(1))) {
        std::fprintf(stderr, "%s\n", qPrintable(mailbox.LastError()));
        return 1;
    }
    QJsonArray replies;
    for (qsizetype i = 2; i < astrArgs.size(); ++i) {
        QString strReply;
        if (mailbox.Exchange(astrArgs.at(i), strReply, std::chrono::milliseconds(7000)))
            replies.append(strReply);
        else
            replies.append(QJsonValue::Null);
    }
    std::printf("%s\n", QJsonDocument(replies).toJson(QJsonDocument::Compact).constData());
    return 0;
}
