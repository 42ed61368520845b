#pragma once

// The user's own pages of the Advanced Options sheet: "Custom Pages" lists a model's
// pages (title and six slider names) for adding, editing, deleting and reordering, and
// stores them per model on OK; the page dialog edits one page.

#include "rig/controls/widgets/BaseDialog.h"

class CMagicComboBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class CAdvAddPage : public QDialog {
    Q_OBJECT
public:
    CAdvAddPage(QWidget* pParent, const QStringList& astrOffered, const QString& strCaption, const QString& strTitle,
                const QStringList& astrSliders);

    QString m_strTitle;
    QStringList m_astrSliders;  // six names
    QLineEdit* m_pTitle = nullptr;
    CMagicComboBox* m_apCombo[6] = {};
    QPushButton* m_pOk = nullptr;

public slots:
    void accept() override;
};

class CAdvSheetCustomise : public CBaseDialog {
    Q_OBJECT
public:
    CAdvSheetCustomise(QWidget* pParent, const QString& strModel, const QStringList& astrOffered);

    // The buttons: 1085 Add, 1124 Delete, 1122 Edit, 1120 Up, 1121 Down.
    QPushButton* Button(int nId) const;
    void Add();
    void Edit();

    QTreeWidget* m_pList = nullptr;
    QString m_strModel;
    QStringList m_astrOffered;

public slots:
    void accept() override;

protected:
    void OnInitDialog() override;

private:
    void UpdateButtons();
    void SizeColumns();
    void SetRow(int nRow, const QString& strTitle, const QStringList& astrSliders);
};
