#pragma once

// "Export Format": how a report list goes out as text -- the layout (0 "Text, border",
// 1 "Text, no border", 2 "Multi-column, tab spaced", 3 "Multi-column, spreadsheet
// formatting"), all rows or the selected ones, the file, and whether the file is opened
// for viewing afterwards. The layout, the file and the view choice are kept as the options
// "CExportFormat::m_nFormat", "CExportFormat::m_strFilename" and "CExportFormat::m_bViewFile"
// (on only when 1).

#include <QDialog>

class QAbstractButton;
class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTreeWidget;

class CExportFormat : public QDialog {
    Q_OBJECT
public:
    // Reads the kept choices; "&Selected" is offered (and chosen) only when bSelection.
    CExportFormat(bool bSelection, QWidget* pParent = nullptr);

    int m_nFormat = 0;
    int m_nRange = 0;  // 0 all rows, 1 the selected ones
    QString m_strFilename;
    bool m_bViewFile = false;

    QRadioButton* FormatButton(int nFormat) const { return m_apFormat[nFormat]; }
    QRadioButton* SelectedButton() const { return m_pSelected; }
    QCheckBox* ViewFileBox() const { return m_pViewFile; }
    QPushButton* OkButton() const { return m_pOk; }
    QPushButton* BrowseButton() const { return m_pBrowse; }
    // Takes a file name as the "..." button's save dialog does.
    void ChooseFile(const QString& strPath);

    void accept() override;

    // Runs the dialog for the list and writes (and with "&View file" opens) the text; a
    // file that cannot be written is reported in a message box. False when cancelled or
    // not written.
    static bool ExportList(QTreeWidget* pList, QWidget* pParent);

private:
    void TakeControls();

    QRadioButton* m_apFormat[4] = {};
    QRadioButton* m_pAll = nullptr;
    QRadioButton* m_pSelected = nullptr;
    QLabel* m_pFile = nullptr;
    QPushButton* m_pBrowse = nullptr;
    QCheckBox* m_pViewFile = nullptr;
    QPushButton* m_pOk = nullptr;
};
