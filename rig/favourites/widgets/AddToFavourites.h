#pragma once

// "Add to Favourites": the folder (one of the existing ones or a new name), the name, the
// frequency in hertz and the mode of a new favourite. OK is possible once the name is
// given and the frequency is a whole number of hertz.

#include "rig/favourites/FavoritesList.h"

#include <QDialog>

class QComboBox;
class QDialogButtonBox;
class QLineEdit;

class CAddToFavourites : public QDialog {
    Q_OBJECT
public:
    // The folders offered come from the list; strLastFolder is preselected.
    CAddToFavourites(const CFavoritesList& list, const QString& strLastFolder, uint32_t nFrequency, int nMode,
                     QWidget* pParent = nullptr);

    QString Folder() const;
    // The favourite as entered (its folder set).
    CFavoritesItem Item() const;

    QComboBox* FolderBox() const { return m_pFolder; }
    QLineEdit* NameEdit() const { return m_pName; }
    QLineEdit* FrequencyEdit() const { return m_pFrequency; }
    QComboBox* ModeBox() const { return m_pMode; }
    QDialogButtonBox* Buttons() const { return m_pButtons; }

private:
    void UpdateOk();

    QComboBox* m_pFolder = nullptr;
    QLineEdit* m_pName = nullptr;
    QLineEdit* m_pFrequency = nullptr;
    QComboBox* m_pMode = nullptr;
    QDialogButtonBox* m_pButtons = nullptr;
};
