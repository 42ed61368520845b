#pragma once

// The shape of the per-model tables built at start-up: a map from the exact model name to
// the model's group, and in each group a map from the exact item name to a shared item.
// Look-ups are hash look-ups; a group also keeps its items in the order they were added,
// which is the order callers walk them in. The first definition of a model, or of a name
// within a model, wins; a later duplicate is dropped at once.

#include <QHash>
#include <QString>
#include <memory>
#include <vector>

template <class Item>
class RadioItemGroup {
public:
    RadioItemGroup() = default;
    explicit RadioItemGroup(QString strModel) : m_strModel(std::move(strModel)) {}

    // Enters the item under its name; false (and the item dropped) when the name is taken.
    bool Add(std::shared_ptr<const Item> pItem, const QString& strName)
    {
        if (m_mapIndex.contains(strName))
            return false;
        m_mapIndex.insert(strName, m_vecItems.size());
        m_vecItems.push_back(std::move(pItem));
        return true;
    }

    std::shared_ptr<const Item> Find(const QString& strName) const
    {
        const auto it = m_mapIndex.constFind(strName);
        return it == m_mapIndex.constEnd() ? nullptr : m_vecItems[it.value()];
    }

    const QString& Model() const { return m_strModel; }
    const std::vector<std::shared_ptr<const Item>>& Items() const { return m_vecItems; }
    size_t size() const { return m_vecItems.size(); }

private:
    QString m_strModel;
    QHash<QString, size_t> m_mapIndex;
    std::vector<std::shared_ptr<const Item>> m_vecItems;
};

template <class Item>
class RadioItemMap {
public:
    // Adds the model's group; false (and the group dropped) when the model has one already.
    bool AddGroup(RadioItemGroup<Item> group)
    {
        if (m_mapGroups.contains(group.Model()))
            return false;
        m_vecModels.push_back(group.Model());
        const QString strModel = group.Model();
        m_mapGroups.insert(strModel, std::move(group));
        return true;
    }

    const RadioItemGroup<Item>* Find(const QString& strModel) const
    {
        const auto it = m_mapGroups.constFind(strModel);
        return it == m_mapGroups.constEnd() ? nullptr : &it.value();
    }

    std::shared_ptr<const Item> Find(const QString& strModel, const QString& strName) const
    {
        const RadioItemGroup<Item>* pGroup = Find(strModel);
        return pGroup ? pGroup->Find(strName) : nullptr;
    }

    // Model names in the order their groups were added.
    const std::vector<QString>& Models() const { return m_vecModels; }
    size_t size() const { return m_vecModels.size(); }

    size_t ItemCount() const
    {
        size_t n = 0;
        for (auto it = m_mapGroups.cbegin(); it != m_mapGroups.cend(); ++it)
            n += it.value().size();
        return n;
    }

private:
    QHash<QString, RadioItemGroup<Item>> m_mapGroups;
    std::vector<QString> m_vecModels;
};
