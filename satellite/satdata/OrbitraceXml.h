#pragma once
// The tracker's XML definition files: each has a "ZLV" root carrying its description and
// the time it was written ("dd-MMM-yyyy HH:mm"); each is read from the data folder, or
// else the program folder's default copy.

#include "station/core/XMLMgr.h"

#include <QString>

// Loads the named file from the data folder, else from the program folder; false when
// neither could be loaded.
bool LoadOrbitraceXml(CXMLMgr& xml, const QString& strName);

// Starts a new UTF-8 document for strPath (its comment names the writing source file and
// line) and returns its "ZLV" root with the description and the time of writing.
XmlElement CreateOrbitraceXml(CXMLMgr& xml, const QString& strPath, const QString& strSourceFile, int nSourceLine,
                              const QString& strDescription);
