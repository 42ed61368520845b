#pragma once

// The band manager ("Band Layouts"): edits a list of band definitions. Locked bands show
// greyed and only their enabled tick can change; other bands are edited in place, added
// with the list's "&Add Band" (Insert) and removed with "&Delete Band" (Delete).
// "&Defaults" replaces the list with the default bands. OK checks every row and writes
// the list back into the plan given; Cancel leaves the plan as it was.

#include "rig/controls/widgets/BaseDialog.h"
#include "rig/favourites/BandPlan.h"

class QLabel;
class QTableWidget;

class CBandsMgr : public CBaseDialog {
    Q_OBJECT
public:
    static constexpr uint32_t kTemplateId = 138;
    enum ControlIds { IdOk = 1, IdCancel = 2, IdList = 1007, IdHeadline = 1320, IdDefaults = 1348 };
    enum Columns { ColTitle, ColLow, ColHigh, ColEnabled, ColCount };

    CBandsMgr(BandPlan& plan, QWidget* pParent = nullptr);

    QTableWidget* List() const { return m_pList; }
    void AddBand();
    void DeleteSelectedBand();
    void LoadDefaults();
    // The rows as bands; false with the message for the first row that is not a band.
    bool ReadRows(BandPlan& plan, QString& strError) const;

    void accept() override;

private:
    void Fill(const BandPlan& plan);
    void AddRow(const CBandDefinition& band);

    BandPlan& m_plan;
    QLabel* m_pHeadline = nullptr;
    QTableWidget* m_pList = nullptr;
};
