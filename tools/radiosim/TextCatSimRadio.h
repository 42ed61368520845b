#pragma once

// Simulated radios of the ";"-terminated text CAT protocols: Kenwood, Elecraft and the
// Yaesu text models. One class plays the whole family; what differs between models is
// data in a per-model table (STextSimModel): the identification, the frequency width, the
// modes, the layout of the "IF" answer and the list of plain settings.
//
// Behaviour shared by these radios:
//   - a query is the command code alone ("FA;") and is answered with the code and the
//     parameters ("FA00014250000;"); a set carries the parameters and is not answered;
//   - an unknown command, a set with parameters of the wrong length or value, or a query
//     of a set-only command is answered "?;";
//   - while the radio is switched off only "PS" is taken; everything else goes unanswered;
//   - with auto information on ("AI1;" and up) a front-panel frequency change is announced.

#include "protocol/TextCatFrame.h"
#include "tools/radiosim/SimRadio.h"

#include <QMap>
#include <vector>

enum class ETextDialect { Kenwood, Elecraft, Yaesu };

// How a plain setting may be used.
enum class ETextAccess { ReadWrite, ReadOnly, WriteOnly, Action };

// One plain setting: a command whose parameters the radio stores and answers back.
struct STextSetting {
    QByteArray m_abyCode;        // command code with any fixed selector: "NB", "AG0", "BP00"
    int m_nWidth = 0;            // parameter characters of a set
    QByteArray m_abyDefault;     // parameters answered before the first set
    QByteArray m_abyValues;      // empty: any digits; "*": any characters; else "a|b|c"
    QByteArray m_abyReadSuffix;  // added after the stored value in an answer
    ETextAccess m_eAccess = ETextAccess::ReadWrite;
    int m_nMinWidth = 0;         // > 0: a set may carry from this many to m_nWidth characters;
                                 // a shorter set replaces the leading characters
};

// One entry of an Elecraft radio's configuration menu as its front panel shows it: "MNnnn;"
// opens the entry, "UP;" and "DN;" step its value, "DS;" reads the main display (the value)
// and "DB;" the VFO B display (the entry's label).
struct SElecraftSimMenuItem {
    int m_nMenu = 0;
    QByteArray m_abyLabel;          // VFO B display while the entry is open
    QList<QByteArray> m_lstValues;  // main display texts in "UP" order
    int m_nDefault = 0;
};

struct STextSimModel {
    QString m_strName;
    ETextDialect m_eDialect = ETextDialect::Kenwood;
    QByteArray m_abyId;             // parameters of the "ID" answer
    int m_nFrequencyDigits = 11;    // width of FA / FB parameters
    uint64_t m_nDefaultHz = 14250000;
    uint64_t m_nDefaultHzB = 7074000;
    std::vector<SFrequencyRange> m_ranges;
    QByteArray m_abyModes;          // mode characters accepted by MD / MD0
    QByteArray m_abyReceiveVfos;    // FR values accepted (empty: no FR command)
    QByteArray m_abyTransmitVfos;   // FT values accepted
    bool m_bTransmitQuery = false;  // Elecraft "TQ"
    bool m_bSubReceiverMode = false;  // Elecraft "MD$"
    bool m_bOperatingModeCommand = false;  // Kenwood "OM0" beside "MD"
    // Elecraft K2: "FW" selects one of four crystal filters; bandwidths in Hz of filters
    // 1 to 4 for SSB, CW and RTTY (empty: "FW" is a plain setting).
    std::vector<int> m_anSsbFilterHz, m_anCwFilterHz, m_anRttyFilterHz;
    // Yaesu "EX" menu: items 001 to this number (0 = no menu); a read answers the item's
    // value, a set stores any value of 1 to 8 digits (with an optional sign).
    int m_nMenuItems = 0;
    QMap<int, QByteArray> m_mapMenuDefaults;  // items whose default is not "0"
    std::vector<STextSetting> m_settings;
    // Elecraft configuration menu (empty: no "MN", "DS" and "DB"); entries 0 to 105 that
    // are not listed show "0" under the label "MENU nnn".
    std::vector<SElecraftSimMenuItem> m_elecraftMenu;
};

// The text CAT models this program plays, by name.
const STextSimModel* FindTextSimModel(const QString& strName);
QStringList TextSimModelNames();

class CTextCatSimRadio : public CModelSimRadio<STextSimModel> {
public:
    CTextCatSimRadio(const STextSimModel& model, const SSimRadioOptions& options);

    void Receive(const QByteArray& abyBytes) override;
    void ResetInput() override { m_splitter.Reset(); }
    bool FrontPanelTune(uint64_t nHz) override;
    bool Announce() override;
    QString StatusText() const override;
    std::optional<QByteArray> StoredSetting(const QByteArray& abyKey, const QByteArray* pabyNewValue) override;

private:
    enum { kVfoA = 0, kVfoB = 1, kMemory = 2, kCall = 3, kVfoCount = 4 };

    void HandleMessage(const QByteArray& abyBody);
    bool HandleSpecial(const QByteArray& abyBody);
    bool HandleSetting(const QByteArray& abyBody);
    bool HandleCrystalFilter(const QByteArray& abyParams);
    bool HandleMenu(const QByteArray& abyParams);
    // Elecraft configuration menu and front-panel displays (ElecraftSimMenu.cpp).
    bool HandleElecraftMenu(const QByteArray& abyBody);
    const SElecraftSimMenuItem& ElecraftMenuItem(int nMenu) const;
    QByteArray ElecraftMenuValue(int nMenu) const;
    std::optional<QByteArray> ElecraftMenuSetting(const QByteArray& abyKey, const QByteArray* pabyNewValue);
    void Refuse() { Reply("?;"); }
    void Answer(const QByteArray& abyBody) { Reply(abyBody + ';'); }

    QByteArray FormatFrequency(uint64_t nHz, int nDigits) const;
    bool ParseFrequency(const QByteArray& abyDigits, uint64_t& nHz) const;
    int OperatingVfo() const { return m_bTransmit ? m_nTransmitVfo : m_nReceiveVfo; }
    bool IsSplit() const { return m_nReceiveVfo != m_nTransmitVfo; }
    QByteArray InformationAnswer() const;  // the "IF" parameters
    char SettingChar(const char* pszCode, char chDefault) const;
    // What follows the stored value in an answer: the model's suffix, or the reading given
    // through the control channel.
    QByteArray ReadSuffix(const STextSetting& setting) const;

    CTextCatSplitter m_splitter;
    bool m_bPower = true;
    bool m_bTransmit = false;
    uint64_t m_anFrequency[kVfoCount] = {};
    char m_achMode[kVfoCount] = {};
    int m_nReceiveVfo = kVfoA;
    int m_nTransmitVfo = kVfoA;
    QMap<QByteArray, QByteArray> m_mapSettings;
    QMap<int, QByteArray> m_mapMenu;
    QMap<QByteArray, QByteArray> m_mapReadings;  // code -> reading after the stored value
    int m_nCrystalFilter = 1;
    int m_nElecraftMenu = 255;           // the open menu entry; 255 none
    QMap<int, int> m_mapElecraftMenuValue;  // entry -> index of its value
    QByteArray m_abyVfoBDisplay;         // text last written with "DB" (outside the menu)
};
