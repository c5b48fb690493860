// The registry-style reader against a settings file written by hand, as the
// program's former title left it beside the program's own settings.

#include "platform/settings/Configuracion.h"
#include "ui/cQueryReg.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace brv;

namespace {

const QString kRama = QStringLiteral("HKEY_CURRENT_USER\\Software\\VB and VBA Program Settings\\");
// Built from kRama at start-up. Globals of one source file are initialised in the order they are
// written, so kRama has to stay above this line.
const QString kAntiguo = kRama + QStringLiteral("Velnor Brinvaloto");

// Each test gets its own reader and a freshly written settings file for the former title, so the
// expected lists below can be compared whole.
class LectorRegistro : public ::testing::Test {
protected:
    void SetUp() override
    {
        QFile f(FicheroConfiguracionTitulo(QStringLiteral("Velnor Brinvaloto")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The doubled backslash puts a single one in the file: under [Formatos] the key is
        // Tickets\Ancho, which the reader shows as subkey Tickets holding Ancho. Sections and keys
        // are written out of alphabetical order on purpose for the checks: the lists come back
        // sorted.
        f.write("[Opciones]\n"
                "ModoB=No\n"
                "Debug=1\n"
                "[Tickets]\n"
                "UltimaCaja=2\n"
                "[Formatos]\n"
                "Tickets\\Ancho=40\n");
    }
    cQueryReg reg;
};

// Lets the expected lists be written as plain literals. An empty literal compares equal to a null
// QString, so the blank positions match either kind.
QStringList lista(std::initializer_list<const char*> textos)
{
    QStringList r;
    for (const char* t : textos)
        r << QString::fromUtf8(t);
    return r;
}

} // namespace

TEST(RutaDeClave, RootsAndPathsAreSplitAsTheRegistryDoes)
{
    // porDefecto is the root handed in, raiz the one expected back, and resto what must be left of
    // the path.
    struct Caso {
        const char* nombre;
        const char* ruta;
        std::uint32_t porDefecto;
        std::uint32_t raiz;
        const char* resto;
    };
    // A root written in the path beats the default. HKEY_NINGUNA\A\B loses its first part and
    // falls to HKEY_CLASSES_ROOT although the default was HKEY_LOCAL_MACHINE, while hklm\Software
    // is not recognised, stays whole and takes the default.
    const Caso casos[] = {
        {"short prefix and trailing backslash", "HKLM\\Software\\Programa\\", 0, cQueryReg::HKEY_LOCAL_MACHINE,
         "Software\\Programa"},
        {"short prefix in lower case is no prefix", "hklm\\Software", cQueryReg::HKEY_CURRENT_USER,
         cQueryReg::HKEY_CURRENT_USER, "hklm\\Software"},
        {"root name alone", "HKEY_CURRENT_USER", 0, cQueryReg::HKEY_CURRENT_USER, ""},
        {"unknown root name", "HKEY_NINGUNA\\A\\B", cQueryReg::HKEY_LOCAL_MACHINE, cQueryReg::HKEY_CLASSES_ROOT,
         "A\\B"},
        {"default of 0", "Software\\X", 0, cQueryReg::HKEY_CLASSES_ROOT, "Software\\X"},
        {"default outside the roots", "Software\\X", 0x80000007u, cQueryReg::HKEY_CLASSES_ROOT, "Software\\X"},
        {"default kept", "Software\\X", cQueryReg::HKEY_LOCAL_MACHINE, cQueryReg::HKEY_LOCAL_MACHINE, "Software\\X"},
        {"blanks trimmed, users prefix", "  HKU\\.Default  ", 0, cQueryReg::HKEY_USERS, ".Default"},
        {"performance prefix", "HKPD\\Contador", 0, cQueryReg::HKEY_PERFORMANCE_DATA, "Contador"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // A fresh string per case, because ParseKeyPath returns the root and also cuts the path in
        // place.
        QString ruta = QString::fromUtf8(c.ruta);
        EXPECT_EQ(cQueryReg::ParseKeyPath(ruta, c.porDefecto), c.raiz);
        EXPECT_EQ(ruta, QString::fromUtf8(c.resto));
    }
}

TEST_F(LectorRegistro, TheFormerTitleListsItsSections)
{
    QStringList valores;
    EXPECT_TRUE(reg.EnumValues(valores, kAntiguo));
    // The fixed head of a value list: position 0 is blank, 1 and 2 are the default value's name
    // and its empty text. The title has only sections, so no pairs follow.
    EXPECT_EQ(valores, lista({"", "(Default)", ""}));

    QStringList secciones;
    EXPECT_TRUE(reg.EnumKeys(secciones, kAntiguo));
    // Key lists have a blank at position 0 and the names from 1 on.
    EXPECT_EQ(secciones, lista({"", "Formatos", "Opciones", "Tickets"}));
}

TEST_F(LectorRegistro, ASectionListsNameAndTextPairsFromPositionThree)
{
    QStringList valores;
    EXPECT_TRUE(reg.EnumValues(valores, kAntiguo + QStringLiteral("\\Opciones")));
    EXPECT_EQ(valores, lista({"", "(Default)", "", "Debug", "1", "ModoB", "No"}));
}

TEST_F(LectorRegistro, PathsMatchWhateverTheirCaseAndTakeTheShortPrefix)
{
    QStringList valores;
    // Case is ignored from the first backslash on, but the short prefix itself must be in
    // capitals. The name comes back as the file spells it.
    EXPECT_TRUE(reg.EnumValues(valores, QStringLiteral("HKCU\\software\\vb and vba program settings\\"
                                                       "VELNOR BRINVALOTO\\tickets\\")));
    EXPECT_EQ(valores, lista({"", "(Default)", "", "UltimaCaja", "2"}));
}

TEST_F(LectorRegistro, NestedSectionsAreSubkeys)
{
    QStringList claves;
    EXPECT_TRUE(reg.EnumKeys(claves, kAntiguo + QStringLiteral("\\Formatos")));
    EXPECT_EQ(claves, lista({"", "Tickets"}));
    QStringList valores;
    EXPECT_TRUE(reg.EnumValues(valores, kAntiguo + QStringLiteral("\\Formatos\\Tickets")));
    EXPECT_EQ(valores, lista({"", "(Default)", "", "Ancho", "40"}));

    // A section without subsections opens with no subkeys.
    EXPECT_TRUE(reg.EnumKeys(claves, kAntiguo + QStringLiteral("\\Opciones")));
    // The list still held Tickets from the earlier call, so this also shows that it is replaced,
    // not added to.
    EXPECT_EQ(claves, lista({""}));
}

TEST_F(LectorRegistro, KeysThatDoNotOpenGiveTheShortLists)
{
    // In turn: a section that is missing, a title without settings, a title of two dots, another
    // root, a lower-case root name, and a path that stops above the titles.
    const QString casos[] = {
        kAntiguo + QStringLiteral("\\NoExiste"),
        kRama + QStringLiteral("Otro Programa"),
        kRama + QStringLiteral("..\\Velnor Brinvaloto"),
        QStringLiteral("HKLM\\Software\\VB and VBA Program Settings\\Velnor Brinvaloto"),
        // "HKEY_" is case-sensitive: this is a path under the default root.
        QStringLiteral("hkey_current_user\\Software\\VB and VBA Program Settings\\Velnor Brinvaloto"),
        QStringLiteral("HKEY_CURRENT_USER\\Software\\VB and VBA Program Settings"),
    };
    for (const QString& clave : casos) {
        SCOPED_TRACE(clave.toStdString());
        // Filled beforehand to show that a failed call also resets the list, leaving just the
        // fixed head.
        QStringList valores{QStringLiteral("resto")};
        EXPECT_FALSE(reg.EnumValues(valores, clave));
        EXPECT_EQ(valores, lista({"", "(Default)", ""}));
        QStringList claves{QStringLiteral("resto")};
        EXPECT_FALSE(reg.EnumKeys(claves, clave));
        EXPECT_EQ(claves, lista({""}));
        EXPECT_FALSE(reg.ExistKey(clave));
    }
    // Looking leaves no settings behind for a title that had none.
    EXPECT_FALSE(QFile::exists(FicheroConfiguracionTitulo(QStringLiteral("Otro Programa"))));
}

TEST_F(LectorRegistro, ValuesByTypeAndSingleValues)
{
    const QString opciones = kAntiguo + QStringLiteral("\\Opciones");
    QStringList valores;
    EXPECT_TRUE(reg.EnumValuesByType(valores, opciones, cQueryReg::REG_SZ));
    EXPECT_EQ(valores, lista({"", "(Default)", "", "Debug", "1", "ModoB", "No"}));
    // True because the key opens, even though no value has this type: Debug=1 counts as text, not
    // as a number.
    EXPECT_TRUE(reg.EnumValuesByType(valores, opciones, cQueryReg::REG_DWORD));
    EXPECT_EQ(valores, lista({"", "(Default)", ""}));

    // Value names are matched without regard to case. The 0 as root does not matter here, since
    // the path names its own.
    EXPECT_EQ(reg.GetRegString(opciones, QStringLiteral("modob"), 0), QStringLiteral("No"));
    EXPECT_EQ(reg.GetRegType(opciones, QStringLiteral("ModoB"), 0), cQueryReg::REG_SZ);
    EXPECT_EQ(reg.GetRegType(opciones, QStringLiteral("Falta"), 0), cQueryReg::REG_NONE);
    // A missing value gives an invalid result, which can be told apart from an empty text.
    EXPECT_FALSE(reg.GetReg(opciones, QStringLiteral("Falta"), 0).isValid());
    // A path without root takes the root given.
    EXPECT_EQ(reg.GetRegString(QStringLiteral("Software\\VB and VBA Program Settings\\Velnor Brinvaloto\\Tickets"),
                               QStringLiteral("UltimaCaja"), cQueryReg::HKEY_CURRENT_USER),
              QStringLiteral("2"));
}

TEST_F(LectorRegistro, TheProgramsOwnTitleIsTheSettingsStore)
{
    // Cleared before and after: leftovers of an interrupted run would add pairs to the list, and
    // later tests must not find this section.
    BorrarConfiguracion(QStringLiteral("PruebaRegistro"));
    GuardarConfiguracion(QStringLiteral("PruebaRegistro"), QStringLiteral("Clave"), QStringLiteral("valor"));
    QStringList valores;
    // Under the program's own title the reader sees what GuardarConfiguracion has just stored.
    EXPECT_TRUE(reg.EnumValues(valores, kRama + QStringLiteral("Brinvaloto\\PruebaRegistro")));
    EXPECT_EQ(valores, lista({"", "(Default)", "", "Clave", "valor"}));
    BorrarConfiguracion(QStringLiteral("PruebaRegistro"));
}
