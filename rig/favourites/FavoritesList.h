#pragma once

// The favourites: named frequencies with their mode, kept in folders, that the Selection
// window lists as a tree and the tuning dial marks.
//
// File: "ZLV Favourites.xml" in the data folder, written whole on every save (a new file
// renamed over the old one):
//     <favourites>
//       <favourite folder="Nets" name="Sunday net" frequency="3760000" mode="1"/>
//       ...
//     </favourites>
// frequency in hertz, mode the program's mode number. The order of the elements is the
// order of the list; an item's index is its position.

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

struct CFavoritesItem {
    QString m_strFolder;
    QString m_strName;
    uint32_t m_nFrequency = 0;  // Hz
    int m_nMode = 0;

    bool operator==(const CFavoritesItem&) const = default;
};

class CFavoritesList {
public:
    static QString FilePath();

    // Reads the file; a missing file gives an empty list. False (with the reason in
    // m_strError) when the file exists but cannot be read; the list is then empty, and
    // the next save first renames the unreadable file to the first free name of
    // "<file>.bad", "<file>.bad1", ... so that nothing the user kept is overwritten.
    bool Load();
    // Loads the list the first time only (the program's start).
    void LoadOnce();
    // Writes the whole list; false with m_strError when the file could not be written
    // (the previous file is then unchanged).
    bool Save() const;

    // Appends the item under the folder and returns its index.
    int Add(const QString& strFolder, CFavoritesItem item);
    // The index of the first item in that folder with that name; -1 when there is none.
    int Find(const QString& strFolder, const QString& strName) const;
    void Rename(int nIndex, const QString& strName);
    void Move(int nIndex, const QString& strFolder);
    void Remove(int nIndex);
    // The folders in order of their first item.
    QStringList Folders() const;

    const QList<CFavoritesItem>& Items() const { return m_aItems; }
    void SetItems(const QList<CFavoritesItem>& aItems) { m_aItems = aItems; }

    mutable QString m_strError;

private:
    QList<CFavoritesItem> m_aItems;
    bool m_bLoaded = false;
    mutable bool m_bUnreadable = false;
};

// The program's favourites.
CFavoritesList& TheFavoritesList();
