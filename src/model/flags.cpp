#include "model/flags.h"

namespace rl::Flags {

const QHash<QString, QString>& iocToISO() {
    static const QHash<QString, QString> table = [] {
        static constexpr const char* pairs[][2] = {
            {"and", "AD"}, {"arg", "AR"}, {"arm", "AM"}, {"aus", "AU"}, {"aut", "AT"},
            {"aze", "AZ"}, {"bar", "BB"}, {"bel", "BE"}, {"bih", "BA"}, {"bol", "BO"},
            {"bra", "BR"}, {"bul", "BG"}, {"can", "CA"}, {"chi", "CL"}, {"chn", "CN"},
            {"col", "CO"}, {"cri", "CR"}, {"crc", "CR"}, {"cro", "HR"}, {"cyp", "CY"},
            {"cze", "CZ"}, {"den", "DK"}, {"dom", "DO"}, {"ecu", "EC"}, {"egy", "EG"},
            {"esa", "SV"}, {"esp", "ES"}, {"est", "EE"}, {"fin", "FI"}, {"fra", "FR"},
            {"gbr", "GB"}, {"geo", "GE"}, {"ger", "DE"}, {"gre", "GR"}, {"gua", "GT"},
            {"hkg", "HK"}, {"hun", "HU"}, {"ind", "IN"}, {"ina", "ID"}, {"irl", "IE"},
            {"isr", "IL"}, {"ita", "IT"}, {"jam", "JM"}, {"jpn", "JP"}, {"kaz", "KZ"},
            {"kor", "KR"}, {"ksa", "SA"}, {"lat", "LV"}, {"lbn", "LB"}, {"ltu", "LT"},
            {"lux", "LU"}, {"mar", "MA"}, {"mda", "MD"}, {"mex", "MX"}, {"mkd", "MK"},
            {"mlt", "MT"}, {"mne", "ME"}, {"mon", "MC"}, {"ned", "NL"}, {"nor", "NO"},
            {"nzl", "NZ"}, {"par", "PY"}, {"per", "PE"}, {"phi", "PH"}, {"pol", "PL"},
            {"por", "PT"}, {"pur", "PR"}, {"qat", "QA"}, {"rom", "RO"}, {"rou", "RO"},
            {"rsa", "ZA"}, {"slo", "SI"}, {"srb", "RS"}, {"sui", "CH"}, {"svk", "SK"},
            {"swe", "SE"}, {"tha", "TH"}, {"tpe", "TW"}, {"tun", "TN"}, {"tur", "TR"},
            {"uae", "AE"}, {"ukr", "UA"}, {"uru", "UY"}, {"usa", "US"}, {"uzb", "UZ"},
            {"ven", "VE"}, {"vie", "VN"}, {"zim", "ZW"},
        };
        QHash<QString, QString> map;
        for (const auto& [ioc, iso] : pairs)
            map.insert(QString::fromLatin1(ioc), QString::fromLatin1(iso));
        return map;
    }();
    return table;
}

QString emoji(const QString& iso) {
    QString flag;
    for (QChar letter : iso) {
        const char32_t indicator = char32_t(letter.toUpper().unicode()) + 127397;
        flag += QString::fromUcs4(&indicator, 1);
    }
    return flag;
}

} // namespace rl::Flags
