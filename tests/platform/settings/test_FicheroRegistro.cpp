// Registry files: the settings written as one and read back whole in a
// settings folder of their own, the exact text of a small file, the forms
// of a file the reader takes and those it refuses with the line, and the
// keys that are not the program's own.

#include "platform/settings/FicheroRegistro.h"
#include "platform/Errores.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace brv;

namespace {

// The root that ClavesDeConfiguracion puts before each section and ValoresDeClaves takes off
// again. A value directly under it belongs to the section with the empty name.
const QString kRaiz = QStringLiteral("HKEY_CURRENT_USER\\Software\\VB and VBA Program Settings\\Brinvaloto");

// UTF-16LE with its byte-order mark, as REG EXPORT writes a file.
QByteArray utf16(const QString& texto)
{
    QByteArray b("\xff\xfe", 2);
    for (const QChar c : texto) {
        // The low byte goes first, so "í" (U+00ED) becomes ed 00. A character beyond U+FFFF is
        // already two QChars, and each is written as its own pair of bytes.
        b.append(char(c.unicode() & 0xff));
        b.append(char(c.unicode() >> 8));
    }
    return b;
}

// The settings pointed at a fresh folder for one test, and back afterwards.
class FicheroRegistro : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The settings folder is shared by the whole process. It is read before the assertion
        // because TearDown runs even when SetUp fails, and would otherwise restore an empty path.
        anterior_ = CarpetaConfiguracion();
        ASSERT_TRUE(origen.isValid() && destino.isValid());
        UsarCarpetaConfiguracion(origen.path());
    }
    void TearDown() override { UsarCarpetaConfiguracion(anterior_); }
    // Both folders are deleted with the fixture, after TearDown has pointed the settings
    // elsewhere. Settings start in origen; destino stays empty until a test switches to it.
    QTemporaryDir origen, destino;

private:
    QString anterior_;
};

TEST_F(FicheroRegistro, TheSettingsWrittenAsAFileAreReadBackWholeInAnotherFolder)
{
    // The values cover what the format could lose: no section, a nested section, accented names,
    // an empty text, quotes, backslashes, an equals sign inside a value and a line break.
    GuardarValoresConfiguracion({
        {QString(), "Suelto", "arriba"},
        {"Opciones", "ComprobarNIF", "Si"},
        {"Opciones", "ContraseñaSMS", "secreto:v1:AbC+/="},
        {"Opciones", "DirectorioNube", "C:\\Copias \"nube\""},
        {"Opciones", "Vacio", ""},
        {"Formatos\\Tickets", "Pie", "Gracias\r\npor su visita"},
        {"Instalación", "GraficoInicio", "inicio.png"},
    });
    // Read back from the store instead of reusing the list above, so the final comparison is
    // between two reads and does not depend on the order in which the values were given.
    const QList<ValorConfiguracion> antes = LeerTodaConfiguracion();
    const QByteArray texto = TextoFicheroRegistro(ClavesDeConfiguracion(kRaiz));

    // The text must be made before this switch, since the settings are read from the current
    // folder. The assertion that follows shows the new folder is empty, so a later match can only
    // come from the file's text.
    UsarCarpetaConfiguracion(destino.path());
    ASSERT_TRUE(LeerTodaConfiguracion().isEmpty());
    GuardarValoresConfiguracion(ValoresDeClaves(LeerTextoFicheroRegistro(texto), kRaiz));
    EXPECT_EQ(LeerTodaConfiguracion(), antes);
    EXPECT_EQ(LeerConfiguracion("Formatos\\Tickets", "Pie"), "Gracias\r\npor su visita");
    EXPECT_EQ(LeerConfiguracion(QString(), "Suelto"), "arriba");
}

TEST_F(FicheroRegistro, ASmallFileIsWrittenAsTheRegistryEditorWritesIt)
{
    // The first key has no values and is still written. In "Ruta" each backslash and quote gains a
    // backslash, so C:\"a" is written as C:\\\"a\". A line feed cannot stand inside a quoted
    // string, so "Linea" is written as bytes.
    const QList<ClaveRegistro> claves = {
        {"HKEY_CURRENT_USER\\X", {}},
        {"HKEY_CURRENT_USER\\X\\Opciones", {{"ComprobarNIF", "Si"}, {"Ruta", "C:\\\"a\""}}},
        {"HKEY_CURRENT_USER\\X\\Pie", {{"Linea", "a\nb"}}},
    };
    // "a", line feed, "b" and the closing zero, two bytes each.
    const QString esperado = QStringLiteral("Windows Registry Editor Version 5.00\r\n\r\n"
                                            "[HKEY_CURRENT_USER\\X]\r\n\r\n"
                                            "[HKEY_CURRENT_USER\\X\\Opciones]\r\n"
                                            "\"ComprobarNIF\"=\"Si\"\r\n"
                                            "\"Ruta\"=\"C:\\\\\\\"a\\\"\"\r\n\r\n"
                                            "[HKEY_CURRENT_USER\\X\\Pie]\r\n"
                                            "\"Linea\"=hex(1):61,00,0a,00,62,00,00,00\r\n\r\n");
    EXPECT_EQ(TextoFicheroRegistro(claves), utf16(esperado));
    EXPECT_EQ(LeerTextoFicheroRegistro(utf16(esperado)), claves);
}

TEST_F(FicheroRegistro, TheReaderTakesEveryFormOfATextValueInEitherEncoding)
{
    // Every row must give this same list. "B" is "ab" whether quoted or given as hex(1) or hex(2),
    // with or without the closing zero, and "@" stands for the value with the empty name.
    const QList<ClaveRegistro> esperado = {{"HKCU\\X\\Opciones", {{"A", "Sí"}, {"B", "ab"}, {"", "d"}}}};
    const struct {
        const char* nombre;
        // Raw bytes, because the encoding is part of each case. In the last row the lone byte ed
        // before a quote is not valid UTF-8, so the text has to be taken as Latin-1, where it is
        // "í".
        QByteArray bytes;
    } casos[] = {
        {"UTF-16 with its mark, a comment and a hex value over two lines",
         utf16("Windows Registry Editor Version 5.00\r\n; guardada\r\n[HKCU\\X\\Opciones]\r\n\"A\"=\"Sí\"\r\n"
               "\"B\"=hex(1):61,00,\\\r\n  62,00,00,00\r\n@=\"d\"\r\n")},
        {"the older header in UTF-8, line feeds only, blanks around the equals sign",
         QStringLiteral("REGEDIT4\n\n[HKCU\\X\\Opciones]\n\"A\" = \"Sí\"\n\"B\"=hex(2):61,00,62,00\n@=\"d\"\n").toUtf8()},
        {"Latin-1 text, which is no UTF-8",
         QByteArray("REGEDIT4\r\n[HKCU\\X\\Opciones]\r\n\"A\"=\"S\xed\"\r\n\"B\"=\"ab\"\r\n@=\"d\"\r\n")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(LeerTextoFicheroRegistro(c.bytes), esperado);
    }
}

TEST_F(FicheroRegistro, AnythingElseIsRefusedWithItsLine)
{
    const struct {
        const char* nombre;
        const char* texto;
        const char* motivo;
    } casos[] = {
        {"no header", "[HKCU\\X]\n\"A\"=\"1\"\n", "(línea 1): falta la cabecera"},
        {"an empty file", "", "(línea 1): falta la cabecera"},
        {"a number value", "REGEDIT4\n[HKCU\\X]\n\"A\"=dword:00000001\n", "(línea 3): el valor «A» no es un texto"},
        {"binary bytes", "REGEDIT4\n[HKCU\\X]\n\"A\"=hex:01,02\n", "(línea 3): el valor «A» no es un texto"},
        {"a deleted key", "REGEDIT4\n\n[-HKCU\\X]\n", "(línea 3): borra una clave"},
        {"a deleted value", "REGEDIT4\n[HKCU\\X]\n\"A\"=-\n", "(línea 3): borra el valor «A»"},
        {"a value before any key", "REGEDIT4\n\"A\"=\"1\"\n", "(línea 2): un valor fuera de cualquier clave"},
        {"an open string", "REGEDIT4\n[HKCU\\X]\n\"A\"=\"1\n", "(línea 3): no se lee el texto del valor «A»"},
        {"text after the string", "REGEDIT4\n[HKCU\\X]\n\"A\"=\"1\"x\n", "(línea 3): no se lee el texto del valor «A»"},
        {"an odd count of bytes", "REGEDIT4\n[HKCU\\X]\n\"A\"=hex(1):61\n", "(línea 3): no se lee el texto del valor «A»"},
        {"a key left open", "REGEDIT4\n[HKCU\\X\n", "(línea 2): la clave no se cierra con «]»"},
        {"no equals sign", "REGEDIT4\n[HKCU\\X]\n\"A\" \"1\"\n", "(línea 3): falta «=» tras el nombre del valor"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        try {
            LeerTextoFicheroRegistro(QByteArray(c.texto));
            // Reached only when the reader accepts the text; an exception of another type also
            // fails the test.
            ADD_FAILURE() << "taken";
        } catch (const ErrorNumerado& e) {
            EXPECT_TRUE(e.descripcion().contains(QString::fromUtf8(c.motivo))) << e.descripcion().toStdString();
        }
    }
}

TEST_F(FicheroRegistro, KeysAndValuesThatAreNotTheProgramsOwnSettingsAreRefused)
{
    // This begins with all of kRaiz, so comparing beginnings alone would accept it. The root has
    // to end there or be followed by a backslash.
    const QString tiendas = QStringLiteral("HKEY_CURRENT_USER\\Software\\VB and VBA Program Settings\\Brinvaloto2");
    const struct {
        const char* nombre;
        ClaveRegistro clave;
    } casos[] = {
        {"another root", {"HKEY_LOCAL_MACHINE\\Software\\VB and VBA Program Settings\\Brinvaloto", {{"A", "1"}}}},
        {"another program whose title starts alike", {tiendas + "\\Opciones", {{"A", "1"}}}},
        {"a key above the program's", {"HKEY_CURRENT_USER\\Software", {{"A", "1"}}}},
        {"an empty part in the section", {kRaiz + "\\Opciones\\\\X", {{"A", "1"}}}},
        {"the unnamed value", {kRaiz + "\\Opciones", {{"", "1"}}}},
        {"a value name with a slash", {kRaiz + "\\Opciones", {{"A/B", "1"}}}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        // A valid key comes first, so one bad key must refuse the whole list instead of being
        // skipped while the rest is returned.
        EXPECT_THROW(ValoresDeClaves({{kRaiz + "\\Opciones", {{"Bien", "1"}}}, c.clave}, kRaiz), ErrorNumerado);
    }
    // The root by its short name and in other letters is the program's own.
    const QList<ValorConfiguracion> valores = ValoresDeClaves(
        {{"HKCU\\software\\vb and vba program settings\\BRINVALOTO", {{"Suelto", "1"}}},
         {kRaiz + "\\Opciones\\Sub", {{"A", "2"}}}},
        kRaiz);
    // The value under the root comes back with an empty section, and the nested section keeps its
    // backslash.
    EXPECT_EQ(valores, (QList<ValorConfiguracion>{{"", "Suelto", "1"}, {"Opciones\\Sub", "A", "2"}}));
}

TEST_F(FicheroRegistro, StoringValuesTogetherChangesAKeyWhateverTheCaseItIsGivenIn)
{
    GuardarConfiguracion("Opciones", "ComprobarNIF", "No");
    // The names are spelled differently from the stored ones. The existing section and key keep
    // their first spelling and take the new value, and "Nueva" joins "Opciones" instead of opening
    // a second section.
    GuardarValoresConfiguracion({{"opciones", "comprobarnif", "Si"}, {"OPCIONES", "Nueva", "1"}});
    EXPECT_EQ(LeerTodaConfiguracion(),
              (QList<ValorConfiguracion>{{"Opciones", "ComprobarNIF", "Si"}, {"Opciones", "Nueva", "1"}}));
}

} // namespace
