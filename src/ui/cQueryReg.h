#pragma once
// Reading registry-style key paths over the program's settings store.
//
// The settings of an application title live in the store as sections and
// text values (platform/settings). This class answers the registry-style
// questions that the start-up's walk over the former title's settings asks:
//
//   HKEY_CURRENT_USER\Software\VB and VBA Program Settings\<title>[\<section>...]
//
// is the settings of <title>: its subkeys are its sections, its values the
// keys of a section and their texts. Every other key path names nothing here
// and does not open. The store keeps only text values (type REG_SZ) and no
// unnamed default value, so the default pair of a value list is always empty.
//
// Only reading is offered: the store's sections are changed through
// platform/settings, and nothing here creates, deletes or re-registers keys.
// Failures never raise: they show as False, "" or the short lists below.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>

namespace brv {

class cQueryReg {
public:
    // The seven predefined roots.
    static constexpr std::uint32_t HKEY_CLASSES_ROOT = 0x80000000u;
    static constexpr std::uint32_t HKEY_CURRENT_USER = 0x80000001u;
    static constexpr std::uint32_t HKEY_LOCAL_MACHINE = 0x80000002u;
    static constexpr std::uint32_t HKEY_USERS = 0x80000003u;
    static constexpr std::uint32_t HKEY_PERFORMANCE_DATA = 0x80000004u;
    static constexpr std::uint32_t HKEY_CURRENT_CONFIG = 0x80000005u;
    static constexpr std::uint32_t HKEY_DYN_DATA = 0x80000006u;

    // Value types by number; the store holds REG_SZ only.
    static constexpr std::uint32_t REG_NONE = 0;
    static constexpr std::uint32_t REG_SZ = 1;
    static constexpr std::uint32_t REG_EXPAND_SZ = 2;
    static constexpr std::uint32_t REG_BINARY = 3;
    static constexpr std::uint32_t REG_DWORD = 4;
    static constexpr std::uint32_t REG_MULTI_SZ = 7;

    // The branch under which VB-style programs keep their settings by title.
    static QString RamaConfiguracion();

    cQueryReg();

    // Splits a key path into its root and the path below it: trims blanks,
    // drops one trailing "\", takes an "HKEY_..." name before the first "\"
    // (an unknown name gives HKEY_CLASSES_ROOT) or one of the short
    // prefixes "HKCR\", "HKCU\", "HKLM\", "HKU\", "HKCC\", "HKDD\", "HKPD\"
    // (case-sensitive); otherwise the default root, or HKEY_CLASSES_ROOT
    // when the default is none of the seven. `ruta` keeps what is below.
    static std::uint32_t ParseKeyPath(QString& ruta, std::uint32_t raizPorDefecto);

    // True when the key opens (default root HKEY_LOCAL_MACHINE).
    bool ExistKey(const QString& sKey) const;

    // Element 0 empty, then the names of the subkeys in order. True when the
    // key opened; an unopenable key leaves the single element 0.
    // Default root HKEY_CLASSES_ROOT.
    bool EnumKeys(QStringList& colKeys, const QString& sKey) const;

    // Element 0 empty, 1 "(Default)", 2 the unnamed default value (always ""
    // in the store), then name and text of each value at 3 and 4, 5 and 6...
    // The first three elements are set even when the key does not open, and
    // the answer is then False. Default root HKEY_CLASSES_ROOT.
    bool EnumValues(QStringList& colKeys, const QString& sKey) const;
    // The same, listing only the values of type tDT; REG_SZ also lists the
    // expandable and multi-string types.
    bool EnumValuesByType(QStringList& colKeys, const QString& sKey, std::uint32_t tDT) const;

    // The value as text, or an invalid QVariant (empty) when the key or the
    // value is missing. Default root hKey.
    QVariant GetReg(const QString& sKey, const QString& sValue, std::uint32_t hKey, bool bAsString = false) const;
    // The text of a text value; "" when missing or empty. Default root hKey.
    QString GetRegString(const QString& sKey, const QString& sValue, std::uint32_t hKey) const;
    // REG_SZ for a value that exists, 0 when the key or the value is missing.
    std::uint32_t GetRegType(const QString& sKey, const QString& sValue, std::uint32_t hKey) const;
    // The unnamed default value of a key: the store keeps none, so "".
    QString QueryRegBase(const QString& sValue, std::uint32_t hKey) const;

    // The name of the system user running the program, read at creation.
    QString UserName() const { return sUserName_; }

private:
    bool listarValores(QStringList& colKeys, const QString& sKey, std::uint32_t filtro, bool filtrar) const;

    QString sUserName_;
};

} // namespace brv
