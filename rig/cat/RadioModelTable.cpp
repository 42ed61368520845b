#include "rig/cat/RadioModelTable.h"

#include <QHash>

namespace {

const RadioModelRow g_aModels[] = {
    // name, family, flags, traits, power method, Yaesu binary opcodes
    // Icom CI-V
    {u"IC-703", 1, 0},
    {u"IC-706", 1, 0},
    {u"IC-706MkII", 1, 0},
    {u"IC-706MkIIG", 1, 0},
    {u"IC-707", 1, 0},
    {u"IC-718", 1, 0},
    {u"IC-725", 1, 0},
    {u"IC-726", 1, 0},
    {u"IC-728", 1, 0},
    {u"IC-729", 1, 0},
    {u"IC-735", 1, 0, TraitCivFourByteFrequency},
    {u"IC-736", 1, 0},
    {u"IC-737", 1, 0},
    {u"IC-738", 1, 0},
    {u"IC-7000", 1, 0},
    {u"IC-7100", 1, 0, TraitNone, PowerIcomPreamble},
    {u"IC-7100-V2", 1, 0, TraitCivNewerCommands | TraitCivSubVfoSet},
    {u"IC-7200", 1, 0},
    {u"IC-7400", 1, 0},
    {u"IC-746", 1, 0},
    {u"IC-746Pro", 1, 0},
    {u"IC-751A", 1, 0},
    {u"IC-751A (Piexx)", 1, 0},
    {u"IC-756", 1, 0},
    {u"IC-756Pro", 1, 0},
    {u"IC-756ProII", 1, 0},
    {u"IC-756ProIII", 1, 0},
    {u"IC-761", 1, 0},
    {u"IC-765", 1, 0},
    {u"IC-7410", 1, 0},
    {u"IC-7600", 1, 0, TraitNone, PowerIcomPreamble},
    {u"IC-7600-V2", 1, 0, TraitCivNewerCommands | TraitCivSubVfoSet},
    {u"IC-7610", 1, 0, TraitCivNewerCommands | TraitCivSubVfoSet | TraitCivVfoFrequencyRead, PowerIcomPreamble},
    {u"IC-775DSP", 1, 0},
    {u"IC-7700", 1, 0, TraitNone, PowerIcomPreamble},
    {u"IC-7700-V2", 1, 0, TraitCivNewerCommands | TraitCivSubVfoSet},
    {u"IC-7800", 1, 0, TraitNone, PowerIcomPreamble},
    {u"IC-7800-V2", 1, 0, TraitCivNewerCommands | TraitCivSubVfoSet},
    {u"IC-7850", 1, 0, TraitNone, PowerIcomPreamble},
    {u"IC-7851", 1, 0, TraitNone, PowerIcomPreamble},
    {u"IC-9100", 1, 0},
    {u"IC-9700", 1, 0, TraitCivSubVfoSet, PowerIcomPreamble},
    {u"IC-7300", 1, 0, TraitCivNewerCommands | TraitCivSubVfoSet, PowerIcomPreamble},
    {u"IC-781", 1, 0},
    {u"IC-821H", 1, 0},
    {u"IC-910H", 1, 0, TraitCivSubVfoSet},
    {u"IC-970H", 1, 0},
    {u"IC-R10", 1, 0},
    {u"IC-R20", 1, 0},
    {u"IC-R75", 1, 0},
    {u"IC-R7000", 1, 0},
    {u"IC-R8500", 1, 0},
    {u"IC-R9000", 1, 0},
    {u"IC-R9500", 1, 0},
    {u"ID-31-AE", 1, 0},
    {u"ID-51-AE", 1, 0},
    {u"ID-5100", 1, 0},
    {u"IC-2730", 1, 0},
    {u"IC-705", 1, 0, TraitCivNewerCommands | TraitCivSubVfoSet, PowerIcomPreamble},
    // Alinco
    {u"DX-77", 15, 0, TraitAlincoOneLineAnswer},
    {u"DXS-R8", 15, 0},
    {u"DXS-R8 or R9", 15, 0},
    // Yaesu 5-byte binary
    {u"FT-100", 4, 0, TraitNone, PowerNone, {YaesuFt100}},
    {u"FT-1000D", 4, 0, TraitNone, PowerNone, {YaesuFt1000D}},
    {u"FT-1000MP MkV", 4, 0, TraitNone, PowerNone, {YaesuFt1000MkV}},
    {u"FT-600", 4, 0, TraitNone, PowerNone, {YaesuFt900}},
    {u"FT-767GX", 4, 0, TraitNone, PowerNone, {YaesuFt767, true, 0x01, 0x00, 0x00, 0x00, 0x00}},
    {u"FT-817", 4, 0, TraitYaesuStatusBitsAlwaysTrue, PowerFt817, {YaesuFt817, true, 0x03, 0x00, 0x00, 0xE7, 0xF7}},
    {u"FT-817D", 4, 0},
    {u"FT-847", 4, 0, TraitNone, PowerNone, {YaesuFt847, true, 0x03, 0x13, 0x23, 0xE7, 0xF7}},
    {u"FT-857", 4, 0, TraitYaesuStatusBitsAlwaysTrue, PowerNone, {YaesuFt817, true, 0x03, 0x00, 0x00, 0xE7, 0xF7}},
    {u"FT-857D", 4, 0, TraitYaesuStatusBitsAlwaysTrue, PowerNone, {YaesuFt817}},
    {u"FT-897", 4, 0, TraitYaesuStatusBitsAlwaysTrue, PowerNone, {YaesuFt817, true, 0x03, 0x00, 0x00, 0xE7, 0xF7}},
    {u"FT-897D", 4, 0, TraitNone, PowerNone, {YaesuFt817}},
    {u"FT-840", 4, 0},
    {u"FT-890", 4, 0},
    {u"FT-900", 4, 0, TraitNone, PowerNone, {YaesuFt900}},
    {u"FT-920", 4, 0, TraitNone, PowerNone, {YaesuFt920}},
    {u"FT-980", 4, 0},
    {u"FT-990", 4, 0, TraitNone, PowerNone, {YaesuFt990}},
    // Yaesu text
    {u"FT-450", 10, 0, TraitTextAgcAutoIsFour | TraitTextTwoStopBits | TraitTextNoAutoInfoRetry | TraitTextDualSMeterRead, PowerNone, {}, {8, TextVfoAByFa, TextSMeterSm0, TextDualSMeterMainOnly, 0}, TenTecNone, DemoFt450},
    {u"FT-950", 10, 0, TraitTextAgcAutoIsFour, PowerText, {}, {8, TextVfoAByIf3To10, TextSMeterSm0, TextDualSMeterMainAndSub, 0}, TenTecNone, DemoFt450},
    {u"FT-891", 10, 0, TraitTextMainModeCommand | TraitTextAgcAutoIsFour, PowerText, {}, {9, TextVfoAByIf3To11, TextSMeterSm0, TextDualSMeterMainAndSub, 1000}},
    {u"FTDX-1200", 10, 0, TraitTextAgcAutoIsFour | TraitTextPauseAfterSv, PowerText, {}, {8, TextVfoAByIf3To10, TextSMeterSm0, TextDualSMeterMainAndSub, 0}, TenTecNone, DemoFt450},
    {u"FT-2000", 10, 0, TraitTextMainModeCommand | TraitTextAgcAutoIsFour | TraitTextTwoStopBits | TraitTextNoAutoInfoRetry | TraitTextDualSMeterRead, PowerText, {}, {8, TextVfoAByIf3To10, TextSMeterSm0, TextDualSMeterMainAndSub, 0}, TenTecNone, DemoFt2000},
    {u"FTDX-3000", 10, 0, TraitTextAgcAutoIsFour, PowerText, {}, {8, TextVfoAByIf3To10, TextSMeterSm0, TextDualSMeterMainOnly, 1000}, TenTecNone, DemoFt450},
    {u"FT-991", 10, 0, TraitTextMainModeCommand | TraitTextAgcAutoIsFour, PowerText, {}, {9, TextVfoAByFa, TextSMeterSm0, TextDualSMeterMainOnly, 1000}},
    {u"FT-991A", 10, 0, TraitTextMainModeCommand | TraitTextAgcAutoIsFour, PowerText, {}, {9, TextVfoAByFa, TextSMeterSm0, TextDualSMeterMainOnly, 1000}},
    {u"FTDX-5000", 10, 0, TraitTextTwoStopBits | TraitTextDualSMeterRead, PowerText, {}, {8, TextVfoAByFa, TextSMeterSm0, TextDualSMeterMainAndSub, 500}, TenTecNone, DemoFtdx},
    {u"FTDX-9000", 10, 0, TraitTextTwoStopBits | TraitTextNoAutoInfoOff | TraitTextNoAutoInfoRetry | TraitTextDualSMeterRead, PowerNone, {}, {8, TextVfoAByFa, TextSMeterSm0, TextDualSMeterMainAndSub, 0}, TenTecNone, DemoFtdx},
    {u"FTDX-101D-MP", 10, 0, TraitTextMainModeCommand | TraitTextAgcAutoIsFour, PowerText, {}, {9, TextVfoAByFa, TextSMeterSm0, TextDualSMeterMainOnly, 1000}},
    {u"FTDX-10", 10, 0, TraitTextMainModeCommand | TraitTextAgcAutoIsFour, PowerText, {}, {9, TextVfoAByFa, TextSMeterSm0, TextDualSMeterMainOnly, 1000}},
    // Perseus, Elecraft, SIENNA
    {u"Perseus", 12, 0},
    {u"K2", 2, 0},
    {u"K3", 2, 0, TraitElecraftSMeterCommand},
    {u"KX3", 2, 0, TraitElecraftSMeterCommand},
    {u"KX2", 2, 0},
    {u"SIENNA", 14, 0},
    // Kenwood text
    {u"TS-50S", 3, 0},
    {u"TS-60S", 3, 0},
    {u"TS-140S", 3, 0},
    {u"TS-440S", 3, 0, TraitNone, PowerNone, {}, {11, TextVfoAByFa, TextSMeterNone, TextDualSMeterNone, 0}},
    {u"TS-450S", 3, 0},
    {u"TS-480", 3, 0, TraitTextGainWithReceiver | TraitDemoSMeterSm0 | TraitDemoSMeterShortScale, PowerText, {}, {11, TextVfoAByFa, TextSMeterSm0, TextDualSMeterNone, 0}, TenTecNone, DemoIfOnly},
    {u"TS-570", 3, 0, TraitNone, PowerText},
    {u"TS-590", 3, 0, TraitTextGainWithReceiver | TraitDemoSMeterSm0, PowerText, {}, {11, TextVfoAByIf0To10, TextSMeterSm0, TextDualSMeterNone, 0}, TenTecNone, DemoIfOnly},
    {u"TS-590SG", 3, 0},
    {u"TS-680S", 3, 0},
    {u"TS-690S", 3, 0},
    {u"TS-790", 3, 0},
    {u"TS-850", 3, 0},
    {u"TS-870", 3, 0, TraitNone, PowerText},
    {u"TS-890", 3, 0, TraitNone, PowerText},
    {u"TS-940S", 3, 0},
    {u"TS-950", 3, 0},
    {u"TS-990", 3, 0, TraitTextMainSubReceivers | TraitTextThirdVfo | TraitTextDualSMeterRead | TraitTextGainWithReceiver | TraitDemoSMeterSm0, PowerText, {}, {11, TextVfoAByFa, TextSMeterSm0, TextDualSMeterMainAndSub, 0}},
    {u"TS-B2000", 3, 0},
    {u"TS-2000", 3, 0, TraitTextMainSubReceivers | TraitTextDualSMeterRead | TraitTextGainWithReceiver | TraitDemoSMeterSm0, PowerText, {}, {11, TextVfoAByFa, TextSMeterSm0, TextDualSMeterMainAndSub, 0}},
    {u"R-5000", 3, 0},
    // Software radios
    {u"PowerSDR", 9, 0, TraitDemoSMeterSm0, PowerNone, {}, {11, TextVfoAByFa, TextSMeterZzsm0, TextDualSMeterNone, 0}},
    {u"SMART SDR", 9, 0, TraitDemoSMeterSm0, PowerNone, {}, {11, TextVfoAByFa, TextSMeterZzsm, TextDualSMeterNone, 0}},
    {u"SDR-RADIO", 13, 0, TraitDemoSMeterSm0},
    // Ten-Tec
    {u"TT-Argonaut", 5, 0, TraitNone, PowerNone, {}, {}, TenTecArgonaut},
    {u"TT-Jupiter", 5, 0},
    {u"TT-RX-350", 5, 0},
    {u"TT-OMNI VI", 5, 2, TraitCivFourByteFrequency},
    {u"TT-Orion", 5, 0, TraitTenTecAtSign, PowerNone, {}, {}, TenTecOrion},
    {u"TT-Eagle", 5, 0, TraitTenTecAtSign, PowerNone, {}, {}, TenTecEagle},
    {u"TT-OMNI VII (Remote)", 5, 0, TraitNone, PowerNone, {}, {}, TenTecOmni7Remote},
    {u"TT-OMNI VII (Radio)", 5, 0, TraitNone, PowerNone, {}, {}, TenTecOmni7Radio},
    // Receivers
    {u"PCR-1000", 7, 1, TraitNone, PowerPcr1000},
    {u"NRD-535", 8, 0},
    // Demonstration radios
    {u"Orion: Demo", 6, 0},
    {u"K2: Demo", 6, 0},
    {u"TS-480: Demo", 6, 0},
    {u"TS-570: Demo", 6, 0},
    {u"TS-590: Demo", 6, 0},
    {u"TS-2000: Demo", 6, 0},
    {u"FT-450: Demo", 6, 0},
    {u"FT-950: Demo", 6, 0},
    {u"FT-2000: Demo", 6, 0},
    {u"FTDX-101D-MP: Demo", 6, 0},
    {u"FTDX-10: Demo", 6, 0},
    {u"IC-705: Demo", 6, 0},
    {u"IC-9700: Demo", 6, 0},
};

const ModelAliasRow g_aAliases[] = {
    {u"FT-857D", u"FT-857"},
    {u"FT-817D", u"FT-817"},
    {u"FT-897D", u"FT-897"},
    {u"FT-840", u"FT-900"},
    {u"FT-890", u"FT-900"},
    {u"IC-706MkII", u"IC-706"},
    {u"IC-726", u"IC-725"},
    {u"IC-728", u"IC-725"},
    {u"IC-729", u"IC-725"},
    {u"IC-737", u"IC-736"},
    {u"IC-7850", u"IC-7800-V2"},
    {u"IC-7851", u"IC-7850"},
    {u"IC-738", u"IC-736"},
    {u"IC-970H", u"IC-910H"},
    {u"IC-7400", u"IC-746Pro"},
    {u"IC-761", u"IC-751A"},
    {u"IC-R20", u"IC-R10"},
    {u"TS-60S", u"TS-50S"},
    {u"TS-680S", u"TS-140S"},
    {u"TS-690S", u"TS-450S"},
    {u"TS-B2000", u"TS-2000"},
    {u"TS-590SG", u"TS-590"},
    {u"Orion: Demo", u"TT-Orion"},
    {u"K2: Demo", u"K2"},
    {u"TS-480: Demo", u"TS-480"},
    {u"TS-570: Demo", u"TS-570"},
    {u"TS-590: Demo", u"TS-590"},
    {u"TS-870: Demo", u"TS-870"},
    {u"TS-2000: Demo", u"TS-2000"},
    {u"FT-450: Demo", u"FT-450"},
    {u"FT-950: Demo", u"FT-950"},
    {u"FT-2000: Demo", u"FT-2000"},
    {u"FTDX-5000: Demo", u"FTDX-5000"},
    {u"FTDX-9000: Demo", u"FTDX-9000"},
    {u"FT-991A", u"FT-991"},
    {u"FTDX-101D-MP: Demo", u"FTDX-101D-MP"},
    {u"FTDX-10: Demo", u"FTDX-10"},
    {u"IC-705: Demo", u"IC-705"},
    {u"IC-9700: Demo", u"IC-9700"},
};

}  // namespace

const RadioModelRow* RadioModelTable(int& nRows)
{
    nRows = static_cast<int>(std::size(g_aModels));
    return g_aModels;
}

const ModelAliasRow* ModelAliasTable(int& nRows)
{
    nRows = static_cast<int>(std::size(g_aAliases));
    return g_aAliases;
}

const RadioModelRow* FindRadioModel(const QString& strModel)
{
    // Built once: name -> first row of that name.
    static const QHash<QString, const RadioModelRow*> s_mapRows = [] {
        QHash<QString, const RadioModelRow*> map;
        for (const RadioModelRow& row : g_aModels) {
            const QString strName = QString::fromUtf16(row.pszName);
            if (!map.contains(strName))
                map.insert(strName, &row);
        }
        return map;
    }();
    return s_mapRows.value(strModel, nullptr);
}

int GetRadioFamily(const QString& strModel)
{
    const RadioModelRow* pRow = FindRadioModel(strModel);
    return pRow ? pRow->nFamily : FamilyUnknown;
}

bool HasModelTrait(const QString& strModel, uint32_t nTrait)
{
    const RadioModelRow* pRow = FindRadioModel(strModel);
    return pRow && (pRow->nTraits & nTrait) == nTrait && nTrait != TraitNone;
}

const TextModelTraits& GetTextTraits(const QString& strModel)
{
    static const TextModelTraits s_defaults;
    const RadioModelRow* pRow = FindRadioModel(strModel);
    return pRow ? pRow->text : s_defaults;
}

int DemoDialectOf(const QString& strModel)
{
    const RadioModelRow* pRow = FindRadioModel(strModel);
    return pRow ? pRow->nDemoDialect : DemoKenwood;
}

int TenTecDialectOf(const QString& strModel)
{
    const RadioModelRow* pRow = FindRadioModel(strModel);
    return pRow ? pRow->nTenTecDialect : TenTecNone;
}

int YaesuDialectOf(const QString& strModel)
{
    const RadioModelRow* pRow = FindRadioModel(strModel);
    return pRow ? pRow->yaesu.nDialect : YaesuNone;
}

bool YaesuDialectIn(const QString& strModel, std::initializer_list<int> lstDialects)
{
    const int nDialect = YaesuDialectOf(strModel);
    for (int n : lstDialects) {
        if (n == nDialect)
            return true;
    }
    return false;
}

int GetPowerMethod(const QString& strModel)
{
    const RadioModelRow* pRow = FindRadioModel(strModel);
    return pRow ? pRow->nPowerMethod : PowerNone;
}

QString GetBaseModelName(const QString& strModel)
{
    QString strName = strModel;
    // Each pass follows one alias; the chains are short, the bound only guards a cycle.
    for (size_t nPass = 0; nPass <= std::size(g_aAliases); ++nPass) {
        bool bChanged = false;
        for (const ModelAliasRow& row : g_aAliases) {
            if (strName == QStringView(row.pszAlias)) {
                strName = QString::fromUtf16(row.pszBase);
                bChanged = true;
                break;
            }
        }
        if (!bChanged)
            break;
    }
    return strName;
}

int GetConnectionFamily(const QString& strModel)
{
    const int nFamily = GetRadioFamily(strModel);
    switch (nFamily) {
    case FamilyPowerSdr:
    case FamilySdrRadio:
    case FamilyYaesuText:
        return FamilyKenwood;
    case FamilyPerseus:
        return FamilyIcom;
    default:
        return nFamily;
    }
}

QStringList GetModelsOfFamily(int nFamily)
{
    QStringList lst;
    for (const RadioModelRow& row : g_aModels) {
        if (row.nFamily == nFamily)
            lst.append(QString::fromUtf16(row.pszName));
    }
    return lst;
}
