#include "station/country/CountryObject.h"
#include "station/profile/StationSingleton.h"
#include "testsupport/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QUuid>

namespace {

const QString kPluginDir = QStringLiteral(ZLV_TEST_PLUGIN_DIR);

class CountryPluginTest : public testing::Test {
protected:
    void SetUp() override
    {
        const QString strBase = zlvtest::TestRoot() + QStringLiteral("/plugins-") + QUuid::createUuid().toString(QUuid::Id128);
        m_strProgram = strBase + QStringLiteral("/program/");
        m_strData = strBase + QStringLiteral("/data/");
        QDir().mkpath(m_strProgram);
        QDir().mkpath(m_strData);
    }
    void TearDown() override { GetStationSingleton().m_aCountryPlugins.clear(); }

    static bool Copy(const QString& strPlugin, const QString& strFolder, const QString& strName = QString())
    {
        return QFile::copy(kPluginDir + u'/' + strPlugin + QStringLiteral(".country"),
                           strFolder + (strName.isEmpty() ? strPlugin + QStringLiteral(".country") : strName));
    }

    QString m_strProgram;
    QString m_strData;
};

TEST_F(CountryPluginTest, LoadsFromBothFoldersAndRefusesDuplicates)
{
    // Two plug-ins of one country in the program folder: both are taken.
    ASSERT_TRUE(Copy("usa_zip", m_strProgram));
    ASSERT_TRUE(Copy("usa_zip2", m_strProgram));
    ASSERT_TRUE(Copy("no_name", m_strProgram));
    QFile junk(m_strProgram + QStringLiteral("junk.country"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a library");
    junk.close();
    // In the data folder: a second plug-in of the same name and country is refused, one of
    // another country is taken.
    ASSERT_TRUE(Copy("usa_zip", m_strData));
    ASSERT_TRUE(Copy("canada_post", m_strData));
    ASSERT_TRUE(Copy("usa_zip2", m_strData, QStringLiteral("other_usa.country")));

    CountryPluginList list;
    ASSERT_EQ(LoadCountryFiles(list, m_strProgram, m_strData), 3);
    QStringList astrNames;
    for (const auto& pPlugin : list)
        astrNames << pPlugin->LongName();
    astrNames.sort();
    EXPECT_EQ(astrNames, (QStringList{"Canadian postal codes", "US ZIP codes", "US ZIP codes, second edition"}));
    EXPECT_EQ(list.back()->m_strPath, m_strData + QStringLiteral("canada_post.country"));

    // Missing folders add nothing.
    EXPECT_EQ(LoadCountryFiles(list, m_strProgram + QStringLiteral("none/"), QString()), 0);
}

TEST_F(CountryPluginTest, LookupsThroughTheSingletonsList)
{
    EXPECT_EQ(FindCountryPlugin(291, QString()), -1);  // empty list
    ASSERT_TRUE(Copy("usa_zip", m_strProgram));
    ASSERT_TRUE(Copy("canada_post", m_strData));
    CountryPluginList& list = GetStationSingleton().m_aCountryPlugins;
    ASSERT_EQ(LoadCountryFiles(list, m_strProgram, m_strData), 2);

    const int nUsa = FindCountryPlugin(291, QString());
    const int nCanada = FindCountryPlugin(0, QStringLiteral("VE"));
    ASSERT_EQ(nUsa, 0);
    ASSERT_EQ(nCanada, 1);
    EXPECT_EQ(FindCountryPlugin(999, QStringLiteral("ZZ")), -1);

    const uint32_t nZip = CountryPluginZipFromCityState(nUsa, u"Newington", u"CT");
    EXPECT_EQ(nZip, 6111u);
    EXPECT_EQ(QString::fromUtf16(CountryPluginCityStateFromZip(nUsa, nZip)), u"Newington, CT");
    double dLatitude = 0, dLongitude = 0;
    ASSERT_NE(CountryPluginLatLonFromZip(nUsa, nZip, &dLatitude, &dLongitude), 0);
    EXPECT_NEAR(dLatitude, 41.6979, 1e-9);
    EXPECT_NEAR(dLongitude, -72.7237, 1e-9);
    EXPECT_EQ(CountryPluginZipFromLatLon(nUsa, 41.70, -72.72), 6111u);
    EXPECT_EQ(CountryPluginZipFromCityState(nUsa, nullptr, u"CT"), 0u);
    EXPECT_EQ(CountryPluginCityStateFromZip(nUsa, 12345), nullptr);

    // A plug-in without the export, and indexes out of range, give 0 untouched.
    dLatitude = 7;
    EXPECT_EQ(CountryPluginLatLonFromZip(nCanada, nZip, &dLatitude, &dLongitude), 0);
    EXPECT_EQ(dLatitude, 7);
    EXPECT_EQ(CountryPluginZipFromLatLon(nCanada, 41.70, -72.72), 0u);
    EXPECT_EQ(CountryPluginZipFromLatLon(-1, 41.70, -72.72), 0u);
    EXPECT_EQ(CountryPluginZipFromLatLon(static_cast<int>(list.size()), 41.70, -72.72), 0u);
    EXPECT_EQ(CountryPluginCityStateFromZip(2, nZip), nullptr);
}

TEST_F(CountryPluginTest, ObjectLoad)
{
    CCountryObject plugin;
    EXPECT_FALSE(plugin.Load(QString()));
    EXPECT_FALSE(plugin.Load(kPluginDir + QStringLiteral("/missing.country")));
    EXPECT_TRUE(plugin.m_strPath.isEmpty());
    EXPECT_EQ(plugin.m_pfnGetName, nullptr);
    // Loaded but without the required export: refused, yet its other entry points bound.
    EXPECT_FALSE(plugin.Load(kPluginDir + QStringLiteral("/no_name.country")));
    EXPECT_NE(plugin.m_pfnGetPrimaryDXCC, nullptr);
    ASSERT_TRUE(plugin.Load(kPluginDir + QStringLiteral("/canada_post.country")));
    EXPECT_EQ(plugin.m_pfnGetPrimaryDXCC(), 1);
    EXPECT_EQ(plugin.m_pfnLatLonFromZip, nullptr);
    EXPECT_EQ(plugin.LongName(), u"Canadian postal codes");
}

}  // namespace
