#pragma once

// The connection settings of the rig program in the file "ZLVConnectSettings.xml" of its
// data folder: the last choices of the connect dialog ("Company", "Radio", "Port", "Speed",
// "Address", "EnableCTS", "EnableDTR", "EnableRTS"), the saved "Presets" (one line each,
// joined by LF) and the auto-start options.
//
// File layout (UTF-8 XML):
//   <?xml version="1.0" encoding="UTF-8"?>
//   <ZLVConnectSettings>
//     <Setting name="Radio">TS-2000: Demo</Setting>
//     ...
//   </ZLVConnectSettings>
//
// A file that cannot be read as such is left untouched on disk and the settings start from
// their defaults; the reason is kept for the user (LoadError). Saving writes a new file
// and replaces the old one only when the write succeeded.

#include "rig/cat/ConnectRoad.h"

#include <QMap>
#include <QString>

class CConnectSettingsFile : public IConnectSettingsStore {
public:
    static const QString kFileName;  // "ZLVConnectSettings.xml"

    explicit CConnectSettingsFile(const QString& strPath);

    QString Value(const QString& strKey, const QString& strDefault = QString()) const override;
    void SetValue(const QString& strKey, const QString& strValue) override;
    bool Save() override;

    // Reads the file; false when it exists but cannot be read (LoadError says why).
    bool Load();
    bool Exists() const;
    QString LoadError() const { return m_strLoadError; }
    QString Path() const { return m_strPath; }

    // A first start (no file yet): the demonstration radio "TS-2000: Demo" as the chosen
    // radio and the only preset, connected automatically, so the program shows a working
    // radio at once.
    void SeedFirstRun();

private:
    QString m_strPath;
    QMap<QString, QString> m_mapValues;
    QString m_strLoadError;
    bool m_bSaveRefused = false;  // a damaged file is never written over
};
