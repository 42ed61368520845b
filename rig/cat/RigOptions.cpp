#include "rig/cat/RigOptions.h"

#include <mutex>
#include <QSettings>

namespace {
std::mutex g_lockHooks;
std::function<void()> g_fnSave;
PowerOffPrompt g_fnPrompt;

}  // namespace

int ReadRigOptionInt(const QString& strName, int nDefault)
{
    QSettings settings("Amateur Radio", "ZelvaneRig");
    settings.beginGroup("Options");
    bool bOk = false;
    const int n = settings.value(strName, nDefault).toInt(&bOk);
    return bOk ? n : nDefault;
}

void WriteRigOptionInt(const QString& strName, int nValue)
{
    QSettings settings("Amateur Radio", "ZelvaneRig");
    settings.beginGroup("Options");
    settings.setValue(strName, nValue);
}

QString ReadRigOptionString(const QString& strName, const QString& strDefault)
{
    QSettings settings("Amateur Radio", "ZelvaneRig");
    settings.beginGroup("Options");
    const QVariant var = settings.value(strName);
    return var.isValid() ? var.toString() : strDefault;
}

void WriteRigOptionString(const QString& strName, const QString& strValue)
{
    QSettings settings("Amateur Radio", "ZelvaneRig");
    settings.beginGroup("Options");
    settings.setValue(strName, strValue);
}

CCommsSettings& CommsSettings()
{
    static CCommsSettings settings;
    return settings;
}

void SetCommsSettingsSaver(std::function<void()> fnSave)
{
    std::lock_guard<std::mutex> guard(g_lockHooks);
    g_fnSave = std::move(fnSave);
}

void SaveCommsSettings()
{
    std::function<void()> fn;
    {
        std::lock_guard<std::mutex> guard(g_lockHooks);
        fn = g_fnSave;
    }
    if (fn)
        fn();
}

void SetPowerOffPrompt(PowerOffPrompt fnPrompt)
{
    std::lock_guard<std::mutex> guard(g_lockHooks);
    g_fnPrompt = std::move(fnPrompt);
}

PowerOffPrompt GetPowerOffPrompt()
{
    std::lock_guard<std::mutex> guard(g_lockHooks);
    return g_fnPrompt;
}
