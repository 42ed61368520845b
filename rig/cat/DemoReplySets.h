#pragma once

// The canned reply sets of the demonstration radios, as lines "key=value" ("#" lines are
// comments). The connect of a demonstration radio loads the set of its model.

#include <QStringList>

QStringList DemoElecraftReplies();   // K2
QStringList DemoFtdxReplies();       // FTDX-5000, FTDX-9000
QStringList DemoFt2000Replies();     // FT-2000
QStringList DemoFt450Replies();      // FT-450, FT-950, FTDX-1200, FTDX-3000
QStringList DemoKenwoodReplies();    // every other text model
QStringList DemoTenTecReplies();     // TT-Orion

// The set for a demonstration connection of the stored family and model.
QStringList DemoReplySetFor(int nStoredFamily, const QString& strModel);
