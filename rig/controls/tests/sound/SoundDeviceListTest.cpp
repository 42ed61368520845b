// The sound device list on a private PulseAudio server with null sinks (real devices for
// Qt Multimedia): names cut to 31 characters, full names matched back, and a chosen
// device found again by name.
#include "rig/controls/RigOptionStore.h"
#include "rig/controls/sound/SoundDeviceList.h"

#include "testsupport/PrivatePulse.h"

#include <gtest/gtest.h>

namespace {

const char* kLongName = "Zelvane Test Transceiver Audio Output Number One";
const char* kShortName = "Zelvane Test Transceiver Audio ";  // the first 31 characters
const char* kOtherName = "ZlvSecondSink";

zlvtest::CPrivatePulse* g_pPulse = nullptr;

TEST(SoundDeviceList, ListsTheNullSinksWithCutAndFullNames)
{
    ASSERT_TRUE(g_pPulse && g_pPulse->m_bReady) << "no PulseAudio server could be started";
    CSoundDeviceList list;
    list.Enumerate();
    ASSERT_EQ(list.m_astrOutputNames.size(), list.m_anOutputIds.size());
    ASSERT_EQ(list.m_astrOutputLongNames.size(), list.m_astrOutputNames.size());
    const qsizetype nOne = list.m_astrOutputNames.indexOf(QString::fromLatin1(kShortName));
    ASSERT_GE(nOne, 0) << list.m_astrOutputNames.join('|').toStdString();
    EXPECT_EQ(list.m_astrOutputLongNames.at(nOne), QString::fromLatin1(kLongName));
    const qsizetype nTwo = list.m_astrOutputNames.indexOf(QString::fromLatin1(kOtherName));
    ASSERT_GE(nTwo, 0);
    EXPECT_EQ(list.m_astrOutputLongNames.at(nTwo), QString::fromLatin1(kOtherName));
    EXPECT_GE(list.m_astrInputNames.indexOf(QStringLiteral("ZlvRigCapture")), 0) << list.m_astrInputNames.join('|').toStdString();
    EXPECT_EQ(list.m_nRenderEndpoints, static_cast<unsigned>(list.m_astrRenderEndpoints.size()));
    EXPECT_GE(list.m_nWaveOutputs, 2u);
}

TEST(SoundDeviceList, ChosenDeviceIsKeptByName)
{
    ASSERT_TRUE(g_pPulse && g_pPulse->m_bReady) << "no PulseAudio server could be started";
    CSoundDeviceList list;
    list.Enumerate();
    const int32_t nId = list.FindOutput(QString::fromLatin1(kLongName));
    ASSERT_GE(nId, 0);
    StoreChosenSoundDevice(QStringLiteral("CSoundCard::m_strOutput"), QString::fromLatin1(kLongName));
    EXPECT_EQ(RigOptions::ReadString(QStringLiteral("CSoundCard::m_strOutput")), QString::fromLatin1(kLongName));

    CSoundDeviceList later;  // as after a restart
    later.Enumerate();
    EXPECT_EQ(ChosenOutputDevice(later, QStringLiteral("CSoundCard::m_strOutput")), nId);
    EXPECT_EQ(later.FindOutput(QString::fromLatin1(kShortName)), nId);
    EXPECT_EQ(later.FindOutput(QString::fromLatin1(kOtherName)),
              later.m_anOutputIds.at(later.m_astrOutputNames.indexOf(QString::fromLatin1(kOtherName))));
    EXPECT_EQ(later.FindOutput(QStringLiteral("No such card")), -1);
    StoreChosenSoundDevice(QStringLiteral("CSoundCard::m_strInput"), QStringLiteral("ZlvRigCapture"));
    EXPECT_GE(ChosenInputDevice(later, QStringLiteral("CSoundCard::m_strInput")), 0);
    EXPECT_EQ(ChosenInputDevice(later, QStringLiteral("CSoundCard::m_strUnset")), -1);
}

TEST(SoundDeviceListMatch, LongNames)
{
    const QStringList astrEndpoints{QStringLiteral("Speakers (USB Audio CODEC with a long name)"),
                                    QStringLiteral("Line Out (Realtek High Definition Audio)"),
                                    QStringLiteral("Line Out (Realtek High Definition Audio) 2")};
    const QStringList astrShort{QStringLiteral("Speakers (USB Audio CODEC with"), QStringLiteral("Line Out (Realtek High Definit"),
                                QStringLiteral("speakers (USB"), QStringLiteral("Absent")};
    EXPECT_EQ(CSoundDeviceList::MatchLongNames(astrShort, astrEndpoints),
              (QStringList{astrEndpoints.at(0), astrShort.at(1), astrShort.at(2), astrShort.at(3)}));
    EXPECT_EQ(CSoundDeviceList::MatchLongNames(astrShort, {}), astrShort);
}

}  // namespace

// This test's server: two null sinks (one with a description longer than 31 characters)
// and the first sink's monitor as a capture device.
int g_nRegister = [] {
    g_pPulse = zlvtest::RegisterPrivatePulse(
        {QStringLiteral("--load=module-null-sink sink_name=zlv_rig_one sink_properties='device.description=\"%1\"'")
             .arg(QString::fromLatin1(kLongName)),
         QStringLiteral("--load=module-null-sink sink_name=zlv_rig_two sink_properties=device.description=%1")
             .arg(QString::fromLatin1(kOtherName)),
         QStringLiteral("--load=module-remap-source master=zlv_rig_one.monitor source_name=zlv_rig_capture "
                        "source_properties=device.description=ZlvRigCapture")});
    return 0;
}();
