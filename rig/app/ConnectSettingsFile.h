#pragma once

// The connection settings as the connect road reads and writes them, kept by the
// connection settings file of the rig program ("ZLVConnectSettings.xml" in its data folder,
// rig/connect/ConnectSettings.h).
//
// A file that exists but cannot be read is left as it is: the settings start from their
// defaults for this run, the reason is kept for the user (LoadError), and nothing is ever
// saved over it.

#include "rig/cat/widgets/ConnectDlgSettings.h"
#include "rig/connect/ConnectSettings.h"

#include <QString>

class CConnectSettingsFile : public IConnectDlgSettings {
public:
    static const QString kFileName;  // "ZLVConnectSettings.xml"

    // strFolder: the program's data folder.
    explicit CConnectSettingsFile(const QString& strFolder);

    QString Value(const QString& strKey, const QString& strDefault = QString()) const override;
    void SetValue(const QString& strKey, const QString& strValue) override;
    bool Save() override;
    // The settings object the connect dialog's pages work on.
    CConnectSettings& Settings() override { return m_settings; }

    // Defaults, then the file; false when it exists but cannot be read (LoadError says why).
    bool Load();
    bool Exists() const { return m_settings.FileExists(); }
    QString LoadError() const { return m_strLoadError; }
    QString Path() const { return m_settings.FilePath(); }

    // A first start (no file yet): the demonstration radio "TS-2000: Demo", connected
    // automatically, so the program shows a working radio at once.
    bool SeedFirstRun();

private:
    CConnectSettings m_settings;
    QString m_strLoadError;
    bool m_bSaveRefused = false;  // a damaged file is never written over
};
