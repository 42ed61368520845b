#pragma once

// What a radio window's panel shows for one model: which button name sits in which of the
// 66 button places, which dropdowns fill the six dropdown places, the side meters, the
// status labels, the button mappings and the slider strip. Worked out once from the
// model's compiled-in definitions and the user's per-model layout options; GUI-free, so
// the panel window only places what the plan says.
//
// Button places: 0-5 the VFO column, 6-11 the memory column, 12-65 main places 0-53. Main
// place k lies in main column k / 6 at row k % 6; columns 0-4 are shown by default, 5-6
// replace the dropdown column when it is hidden ("Hide"), 7-8 (main places 42-53) replace
// the meter block when it is hidden ("Hide2").

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <array>

// The user's per-model layout options (section "Options", each key followed by the model).
struct PanelLayoutOptions {
    bool bHide = false;        // "CRadioView::Layout1::Hide::"
    bool bHide2 = false;       // "CRadioView::Layout1::Hide2::"
    QStringList lstMaps;       // "CRadioView::Layout1::Maps::"
    QStringList lstMulti;      // "CRadioView::Layout1::Multi::"
    QStringList lstSingle;     // "CRadioView::Layout1::Single::"
    QList<int> lstStyle;       // "CRadioView::Layout1::Style::"

    // Reads the six options of the model from the program's option store.
    static PanelLayoutOptions Read(const QString& strModel);
    void Write(const QString& strModel) const;
};

// The user's CAT commands and macros of the model, by name (mapped buttons may run them).
struct PanelCustomSet {
    QStringList lstCatCommands;
    QStringList lstMacros;
};

struct PanelButtonPlace {
    QString strName;  // empty: the place is hidden
    int nStyle = 0;   // 0-6; anything else colours as 0
};

struct PanelMapping {
    QString strCategory;  // a dropdown name, "CAT Commands" or "Macros"
    QString strTarget;
    QString strTooltip;   // "Mapped to " + target
};

struct PanelPlan {
    static constexpr int kPlaces = 66;
    static constexpr int kDropdownPlaces = 6;
    static constexpr int kSliders = 24;

    QString strModel;
    std::array<PanelButtonPlace, kPlaces> aPlaces;
    std::array<PanelButtonPlace, kDropdownPlaces> aDropdowns;
    bool bHideDropdowns = false;
    bool bHideMeters = false;
    QStringList lstMeterNames;    // at most three, in meter place order
    QStringList lstStatusLabels;
    QStringList lstOnOffNames;    // sorted on/off names after the "no_tx " filter
    QStringList lstVfoNames;      // at most six
    QStringList lstMemoryNames;   // memory buttons, then the memory-channel button
    QString strMemChannelButton;  // "M-CH" for models that have one
    QStringList lstDropdownNames; // the model's dropdowns in table order
    QMap<QString, PanelMapping> mapMappings;
    QStringList lstMappedButtons; // in Maps order
    QList<int> lstStyle;          // the layout's style list as stored
    bool bHasTxButton = false;
    bool bDualVfo = false;
    int nHighestMainColumn = -1;  // -1 when no main place is used
    bool bVfoColumnUsed = false;
    bool bMemoryColumnUsed = false;
    bool bExtraColumnAUsed = false;
    bool bExtraColumnsUsed = false;

    // Slider strip.
    std::array<QStringList, 6> aSliderLayouts;
    int nSliderRowCount = 0;
    bool bSeveralSliderLayouts = false;

    // Visible button place (0-65) of a name, or -1.
    int PlaceOf(const QString& strName) const;
    // Dropdown place (0-5) of a name, or -1.
    int DropdownPlaceOf(const QString& strName) const;
    bool IsPlaceShown(int nPlace) const;
};

// The record of the layout exchange with the layout editor ("RegisteredMessage::nMsgSetLayout"
// and "RegisteredMessage::nMsgGetLayout"): Hide, Hide2, the model name, lists A, B and C and
// the style list. For a setting, A, B and C are the Single, Multi and Maps lists; a reading
// fills A with the mapped button names and C with "category : target" in the same order.
struct LayoutRecord {
    int nHide = 0;
    int nHide2 = 0;
    QString strModel;
    QStringList lstA;
    QStringList lstB;
    QStringList lstC;
    QList<unsigned> lstStyle;
};

// "RegisteredMessage::nMsgSetLayout": writes the record as the layout options of its model
// (the panel that receives it is not rebuilt; a restarted window uses the new layout).
void WriteLayoutRecord(const LayoutRecord& record);
// "RegisteredMessage::nMsgGetLayout": Hide, Hide2, the model, the mapped buttons (A) with
// their "category : target" (C) and the style list from the panel's plan; B is left as the
// sender filled it.
void FillLayoutRecord(const PanelPlan& plan, LayoutRecord& record);

// The name lists and predicates of a model as the plan uses them.
PanelPlan BuildPanelPlan(const QString& strModel, const PanelLayoutOptions& layout, const QString& strPanelOptions,
                         const PanelCustomSet& custom, const std::array<QStringList, 6>& aSliderLayouts);

// A model's slider layout n (0-5): the stored list, or the model's default layout.
QStringList ReadSliderLayout(const QString& strModel, int nLayout);
bool IsSliderLayoutDefined(const QStringList& lstNames);
// Used rows of a layout: empty rows removed, names rounded up to rows of four, at most six.
int CountLayoutRows(const QStringList& lstNames);
// The 24 slots of the strip for a layout: empty rows removed from the first six rows, the
// used rows moved to the bottom; an empty entry is an empty slot.
QStringList StripSlotsOfLayout(const QStringList& lstNames);
// The next defined layout after nCurrent (modulo 6), or nCurrent when none is defined.
int NextSliderLayout(const std::array<QStringList, 6>& aLayouts, int nCurrent);
