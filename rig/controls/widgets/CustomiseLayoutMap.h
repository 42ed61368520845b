#pragma once

// "Configure Button Mapping": binds one button of a custom panel layout to one of the
// radio's options and gives it its text (at most 10 characters, no ":" or "=", not the
// text of a standard button).

#include <QDialog>
#include <QStringList>

class QComboBox;
class QLineEdit;
class QPushButton;

class CCustomiseLayoutMap : public QDialog {
    Q_OBJECT
public:
    CCustomiseLayoutMap(QWidget* pParent, const QString& strButtonText, const QString& strMapped,
                        const QStringList& astrEntries, const QStringList& astrReservedLower);

    QString m_strButtonText;
    QString m_strMapped;
    QComboBox* m_pEntries = nullptr;
    QLineEdit* m_pText = nullptr;
    QPushButton* m_pOk = nullptr;
    int m_nBeeps = 0;  // beeps given for refused input

public slots:
    void accept() override;

private:
    void OnTextEdited(const QString& strText);
    void OnEntryChosen(int nIndex);
    void Validate();
    void Beep();
    QStringList m_astrReserved;
    int m_nLastIndex = 0;
};
