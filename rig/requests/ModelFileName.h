#pragma once

// A model name as one part of a file name (layouts, colour schemes): a model name is outside
// input as far as paths go (it comes from settings and text commands), so it must not climb
// out of the folder or name a sub-folder.

#include <QString>

// The name with every "/" and "\\" and every control character replaced by "_" and every ".."
// broken up (".." becomes "._"); an empty name, "." or a name of blanks gives "_". Ordinary
// model names ("IC-7300", "TS-480: Demo", "TT-OMNI VII (Radio)") come back unchanged.
QString SafeModelFileName(const QString& strModel);
