#pragma once

// The base of the radio view: moves and sizes the panel's controls by quarters of the
// space the view gains over its designed size (rig/controls/FormViewLayout.h). A view
// smaller than its design changes nothing.

#include "rig/controls/FormViewLayout.h"

#include <QRect>
#include <QSize>
#include <QWidget>
#include <vector>

class CBaseFormView : public QWidget {
    Q_OBJECT
public:
    explicit CBaseFormView(QWidget* pParent = nullptr);

    // Builds the entries from the table and records the controls' rectangles; the current
    // size is the designed size.
    void RecordLayout();
    void RepositionControls();
    // That control grows by the whole width growth and nothing else.
    void SetFullWidth(int nId);
    // Lengthens (or shortens) the bands display at the next relayout.
    void ExtendBandsDisplay(int nPixels);
    QWidget* Control(int nId) const;

private:
    struct Entry {
        FormViewEntry rule;
        QRect rc;
    };
    std::vector<Entry> m_aEntries;
    QSize m_sizeDesigned;
};
