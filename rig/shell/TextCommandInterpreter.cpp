#include "rig/shell/TextCommandInterpreter.h"

#include "platform/ThreadSanitizerHandOver.h"
#include "rig/shell/RigRegisteredMessages.h"
#include "station/core/RegisteredMessage.h"

#include "ZLVBuildVersion.h"

#include <QCoreApplication>
#include <QStringList>
#include <limits>

namespace {

// The build number that "get version" reports behind the product version.
constexpr unsigned int kBuildNumber = 340;

// The radio number of a "[n]" prefix, read like wtol from the text after "[": leading
// white space and a sign, then decimal digits; no digits give 0.
int ParseRadioNumber(const QString& strText, qsizetype nFrom)
{
    qsizetype i = nFrom;
    while (i < strText.size() && strText.at(i).isSpace())
        ++i;
    bool bNegative = false;
    if (i < strText.size() && (strText.at(i) == QLatin1Char('+') || strText.at(i) == QLatin1Char('-'))) {
        bNegative = strText.at(i) == QLatin1Char('-');
        ++i;
    }
    int64_t n = 0;
    for (; i < strText.size() && strText.at(i) >= QLatin1Char('0') && strText.at(i) <= QLatin1Char('9'); ++i) {
        n = n * 10 + (strText.at(i).unicode() - u'0');
        if (n > int64_t(std::numeric_limits<int32_t>::max()) + 1)
            n = int64_t(std::numeric_limits<int32_t>::max()) + 1;
    }
    if (bNegative)
        return static_cast<int>(-n);
    return static_cast<int>(std::min<int64_t>(n, std::numeric_limits<int32_t>::max()));
}

}  // namespace

CTextCommandInterpreter::CTextCommandInterpreter(ITextCommandViews& views, QObject* pParent)
    : QObject(pParent),
      m_views(views),
      m_strProductName(QStringLiteral("Zelvane")),
      m_strProductVersion(QCoreApplication::applicationVersion())
{
    if (m_strProductVersion.isEmpty())
        m_strProductVersion = QStringLiteral(ZLV_VERSION_TEXT);
}

void CTextCommandInterpreter::SetProductInfo(const QString& strName, const QString& strVersion)
{
    m_strProductName = strName;
    m_strProductVersion = strVersion;
}

TextCommandRequestPtr CTextCommandInterpreter::RequestOf(const CRegisteredMessageEvent& event)
{
    if (event.m_nMsg != RigMessage::nMsgListener || !event.m_varPayload.canConvert<TextCommandRequestPtr>())
        return {};
    return event.m_varPayload.value<TextCommandRequestPtr>();
}

bool CTextCommandInterpreter::event(QEvent* pEvent)
{
    // A request posted by a server thread: its hand-over through Qt's queue.
    platform::HandOverAcquire(pEvent);
    if (pEvent->type() == CRegisteredMessageEvent::EventType()) {
        const auto& message = static_cast<const CRegisteredMessageEvent&>(*pEvent);
        if (TextCommandRequestPtr pRequest = RequestOf(message)) {
            OnListenerCommand(pRequest);
            return true;
        }
    }
    return QObject::event(pEvent);
}

void CTextCommandInterpreter::OnListenerCommand(const TextCommandRequestPtr& pRequest)
{
    if (!pRequest)
        return;
    // Requests and radio results already waiting are handled first; the interpreter
    // keeps its working state per call, so being entered again here is harmless.
    QCoreApplication::sendPostedEvents();
    TextCommandInterpreter(*pRequest);
    pRequest->Complete();
}

ITextCommandTarget* CTextCommandInterpreter::FindFirstRadioView() const
{
    const std::vector<ITextCommandTarget*> views = m_views.RadioViews();
    return views.empty() ? nullptr : views.front();
}

ITextCommandTarget* CTextCommandInterpreter::FindRadioView() const
{
    if (ITextCommandTarget* pActive = m_views.ActiveRadioView())
        return pActive;
    const std::vector<ITextCommandTarget*> views = m_views.RadioViews();
    return views.size() == 1 ? views.front() : nullptr;
}

void CTextCommandInterpreter::TextCommandInterpreter(TextCommandRequest& request)
{
    const QString strWhole = request.m_strCommand;
    QStringList astrReplies;
    if (!strWhole.isEmpty()) {
        const QStringList astrCommands = strWhole.split(QChar(u'\t'));
        for (const QString& strCommand : astrCommands) {
            const QString strTrimmed = strCommand.trimmed();
            request.m_strCommand = strTrimmed;
            request.m_strReply.clear();
            const QString strLower = strTrimmed.toLower();
            if (strLower == QLatin1String("get id")) {
                request.m_strReply = m_strProductName;
            } else if (strLower == QLatin1String("get radios")) {
                QStringList astrEntries;
                for (ITextCommandTarget* pView : m_views.RadioViews())
                    astrEntries.append(QStringLiteral("%1:%2").arg(pView->RadioNumber()).arg(pView->RadioName()));
                request.m_strReply = astrEntries.join(QLatin1Char(','));
            } else if (strLower == QLatin1String("get version")) {
                request.m_strReply = QStringLiteral("v%1 b%2").arg(m_strProductVersion).arg(kBuildNumber);
            } else if (strLower == QLatin1String("get logbookupdates")) {
                request.m_strReply = QString::number(m_nLogbookUpdates);
            } else if (strLower.startsWith(QLatin1String("set password"))) {
                // A connection with an access password checks it before the command gets here.
                request.m_strReply = QStringLiteral("OK");
            } else if (strLower.startsWith(QLatin1String("set split"))) {
                QString strRest = strLower.mid(9);
                qsizetype nBlanks = 0;
                while (nBlanks < strRest.size() && strRest.at(nBlanks) == QLatin1Char(' '))
                    ++nBlanks;
                const bool bOn = strRest.mid(nBlanks).startsWith(QLatin1String("on"));
                if (ITextCommandTarget* pFirst = FindFirstRadioView())
                    pFirst->OnSetSplit(bOn);
            } else {
                RouteCommand(request, strTrimmed);
            }
            astrReplies.append(request.m_strReply);
            request.m_strReply.clear();
        }
    }
    request.m_strCommand = strWhole;
    request.m_strReply = astrReplies.join(QChar(u'\t'));
}

void CTextCommandInterpreter::RouteCommand(TextCommandRequest& request, const QString& strTrimmed)
{
    ITextCommandTarget* pTarget = nullptr;
    if (strTrimmed.startsWith(QLatin1Char('['))) {
        const int nRadio = ParseRadioNumber(strTrimmed, 1);
        for (ITextCommandTarget* pView : m_views.RadioViews()) {
            if (pView->RadioNumber() == nRadio) {
                pTarget = pView;
                break;
            }
        }
        const qsizetype nBlank = strTrimmed.indexOf(QLatin1Char(' '));
        request.m_strCommand = nBlank < 0 ? strTrimmed : strTrimmed.mid(nBlank + 1).trimmed();
    } else {
        pTarget = FindRadioView();
        request.m_strCommand = strTrimmed;
    }
    if (pTarget)
        pTarget->OnListenerCommand(request);
}
