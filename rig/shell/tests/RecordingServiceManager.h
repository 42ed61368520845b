#pragma once

// A service manager for tests: it records each operation with its arguments, one text per
// call ("Start|ZLV RemoteSvr"), and fails the operations named in m_mapFailures with
// the given system text.

#include "rig/shell/ServiceManager.h"

#include <QMap>
#include <QStringList>

class CRecordingServiceManager : public IServiceManager {
public:
    SServiceOutcome OpenManager() override { return Record(QStringLiteral("OpenManager")); }
    SServiceOutcome OpenService(const QString& strName) override { return Record(QStringLiteral("Open"), {strName}); }
    SServiceOutcome StartService(const QString& strName) override { return Record(QStringLiteral("Start"), {strName}); }
    SServiceOutcome StopService(const QString& strName) override { return Record(QStringLiteral("Stop"), {strName}); }
    SServiceOutcome CreateService(const SServiceConfig& config) override
    {
        return Record(QStringLiteral("Create"), {config.strName, config.strDisplayName, config.strProgram});
    }
    SServiceOutcome SetDescription(const QString& strName, const QString& strDescription) override
    {
        return Record(QStringLiteral("Describe"), {strName, strDescription});
    }
    SServiceOutcome SetFailureActions(const QString& strName, const SServiceFailureActions& a) override
    {
        return Record(QStringLiteral("FailureActions"),
                      {strName, QString::number(a.nResetSeconds), QString::number(a.nFirstDelayMs),
                       QString::number(a.nSecondDelayMs), QString::number(a.nLaterDelayMs)});
    }
    SServiceOutcome DeleteService(const QString& strName) override { return Record(QStringLiteral("Delete"), {strName}); }

    QStringList m_astrCalls;
    QMap<QString, QString> m_mapFailures;  // operation -> system text

private:
    SServiceOutcome Record(const QString& strOperation, const QStringList& astrArgs = {})
    {
        m_astrCalls << (QStringList{strOperation} + astrArgs).join(u'|');
        if (m_mapFailures.contains(strOperation))
            return SServiceOutcome::Failure(m_mapFailures.value(strOperation));
        return SServiceOutcome::Success();
    }
};
