// The dBASE reader and writer: a file's layout read from its header, values
// written where they fit and refused where they do not, rows emptied,
// appended and the last one rewritten, the file written back byte for byte
// with its row count and date, texts in the header's code page, and files
// that are no table.

#include "ApoyoContabilidad.h"
#include "accounting/contaplus/TablaDbase.h"
#include "apoyo/Entorno.h"
#include "platform/Errores.h"

#include <gtest/gtest.h>

using namespace brv;
using dbase::TablaDbase;

namespace {

// A small table: a code, a name, an amount, a date and a flag.
std::vector<pruebas::CampoDbf> campos()
{
    // Each row takes 34 bytes: one for the deletion mark, then 5 + 10 + 9 + 8 + 1. The offsets and
    // damaged files in the tests below depend on these widths, so changing one means recalculating
    // them.
    return {{"CODIGO", 'N', 5}, {"NOMBRE", 'C', 10}, {"IMPORTE", 'N', 9, 2}, {"FECHA", 'D', 8}, {"BAJA", 'L', 1}};
}

class Dbase : public ::testing::Test {
protected:
    // Every call writes to the same TABLA.DBF, so a second call in one test would replace the
    // first table. The error tests expect that name in the messages, and the layout test expects
    // the fixed date in the header.
    QString crear(const std::vector<pruebas::CampoDbf>& c, const std::vector<QByteArray>& filas = {}, char idioma = 0x03)
    {
        const QString ruta = carpeta.ruta(QStringLiteral("TABLA.DBF"));
        pruebas::EscribirFichero(ruta, pruebas::FicheroDbf(c, filas, QDate(2023, 1, 2), idioma));
        return ruta;
    }
    pruebas::CarpetaTemporal carpeta;
};

TEST_F(Dbase, LaDisposicionSeLeeDeLaCabecera)
{
    const TablaDbase t = TablaDbase::Abrir(crear(campos(), {pruebas::RegistroDbf(campos(), {"1", "ANA", "2.50", "20230102", "F"})}));
    // The size is asserted, not just expected, because the lines below index into the list.
    ASSERT_EQ(t.campos().size(), 5u);
    EXPECT_EQ(t.campos()[2].nombre, "IMPORTE");
    EXPECT_EQ(t.campos()[2].tipo, 'N');
    EXPECT_EQ(t.campos()[2].longitud, 9);
    EXPECT_EQ(t.campos()[2].decimales, 2);
    // Offsets count from the start of the row, where byte 0 holds the deletion mark. IMPORTE
    // therefore begins at 16, after that byte, CODIGO and NOMBRE.
    EXPECT_EQ(t.campos()[2].desplazamiento, 1 + 5 + 10);
    EXPECT_EQ(t.numeroRegistros(), 1);
    EXPECT_EQ(t.fechaActualizacion(), QDate(2023, 1, 2));
    EXPECT_NE(t.campo("nombre"), nullptr) << "names match whatever their case";
    const dbase::RegistroDbase r = t.registro(0);
    EXPECT_EQ(r.valor("CODIGO").toDouble(), 1);
    EXPECT_EQ(r.valor("NOMBRE").toString(), "ANA");
    EXPECT_DOUBLE_EQ(r.valor("IMPORTE").toDouble(), 2.5);
    EXPECT_EQ(r.valor("FECHA").toDate(), QDate(2023, 1, 2));
    EXPECT_EQ(r.valor("BAJA").toBool(), false);
}

TEST_F(Dbase, LosValoresQueCabenSeEscribenComoElFormatoLosGuarda)
{
    TablaDbase t = TablaDbase::Abrir(crear(campos()));
    struct Caso {
        const char* campo;
        QVariant valor;
        const char* bytes;
    };
    // Numbers are right-aligned with all their decimals: 8319.0 becomes the seven characters
    // 8319.00 behind two spaces. Texts are padded on the right. Negative zero loses its sign, a
    // null value gives blanks, a date with a time keeps only the day, and 30 December 1899, day
    // zero of COM dates, is stored as an empty date.
    const Caso casos[] = {
        {"CODIGO", 12, "   12"},
        {"CODIGO", -5, "   -5"},
        {"CODIGO", 99999, "99999"},
        {"NOMBRE", QStringLiteral("Ana"), "Ana       "},
        {"NOMBRE", QStringLiteral("0123456789"), "0123456789"},
        {"IMPORTE", 8319.0, "  8319.00"},
        {"IMPORTE", 12.34, "    12.34"},
        {"IMPORTE", -0.0, "     0.00"},
        {"IMPORTE", QVariant(), "         "},
        {"FECHA", QDate(2024, 3, 15), "20240315"},
        {"FECHA", QDateTime(QDate(2024, 3, 15), QTime(10, 30)), "20240315"},
        {"FECHA", QDate(1899, 12, 30), "        "},
        {"BAJA", true, "T"},
        {"BAJA", false, "F"},
    };
    for (const Caso& c : casos) {
        // A new row for each case keeps a value written earlier from hiding one that was not
        // written.
        dbase::RegistroDbase r = t.nuevo();
        r.poner(c.campo, c.valor);
        const dbase::CampoDbase* campo = t.campo(c.campo);
        // The field's bytes are cut from the raw row, not read back through valor, so an error
        // shared by reader and writer cannot cancel itself out.
        EXPECT_EQ(r.bytes().mid(campo->desplazamiento, campo->longitud), QByteArray(c.bytes)) << c.campo;
        EXPECT_EQ(r.bytes().at(0), ' ') << "a new row is not deleted";
    }
}

TEST_F(Dbase, UnValorQueNoCabeSeRechazaNombrandoFicheroYCampo)
{
    TablaDbase t = TablaDbase::Abrir(crear(campos()));
    struct Caso {
        const char* campo;
        QVariant valor;
        int numero;
        const char* dice;
    };
    // The widths are exceeded narrowly: the first text has 12 characters for 10, 123456 has six
    // digits for five, and 1234567.00 needs ten places for nine. An excess decimal is refused, not
    // rounded. The type cases use texts such as 20240315, which has the very bytes a date field
    // would hold, and still must fail because the value is not a date.
    const Caso casos[] = {
        {"NOMBRE", QStringLiteral("Peluquería L"), dbase::kErrorCampoEstrecho, "El campo NOMBRE del fichero TABLA.DBF (10 caracteres) no es bastante ancho"},
        {"CODIGO", 123456, dbase::kErrorCampoEstrecho, "El campo CODIGO del fichero TABLA.DBF (5 caracteres)"},
        {"IMPORTE", 1234567.0, dbase::kErrorCampoEstrecho, "IMPORTE"},
        {"IMPORTE", 2.345, dbase::kErrorCampoEstrecho, "tiene 2 decimales y no puede guardar 2.345"},
        {"CODIGO", 1.5, dbase::kErrorCampoEstrecho, "tiene 0 decimales"},
        {"CODIGO", QStringLiteral("12"), dbase::kErrorTipoCampo, "El campo CODIGO del fichero TABLA.DBF es de tipo N"},
        {"NOMBRE", 12, dbase::kErrorTipoCampo, "es de tipo C"},
        {"FECHA", QStringLiteral("20240315"), dbase::kErrorTipoCampo, "es de tipo D"},
        {"SUBCTA", QStringLiteral("1"), dbase::kErrorCampoNoEncontrado, "El fichero TABLA.DBF no tiene el campo SUBCTA"},
    };
    for (const Caso& c : casos) {
        dbase::RegistroDbase r = t.nuevo();
        try {
            r.poner(c.campo, c.valor);
            // Reached only when poner accepts the value. It records the failure without leaving
            // the loop, so the remaining cases still run.
            ADD_FAILURE() << c.campo << " took " << c.valor.toString().toStdString();
        } catch (const ErrorNumerado& e) {
            EXPECT_EQ(e.numero(), c.numero) << c.campo;
            EXPECT_TRUE(e.descripcion().contains(QString::fromUtf8(c.dice))) << e.descripcion().toStdString();
        }
        // The comparison covers the whole row, so a refusal must come before any byte is changed,
        // in this field or another.
        EXPECT_EQ(r.bytes(), t.nuevo().bytes()) << "a refused value leaves the row as it was";
    }
    // CODIGO exists and CONTRA does not: one absent name is enough for the whole list to be
    // refused.
    EXPECT_THROW(t.exigirCampos({"CODIGO", "CONTRA"}), ErrorNumerado);
}

TEST_F(Dbase, VaciarAnadirYReescribirLaUltimaDanElFicheroEsperado)
{
    const auto c = campos();
    const QString ruta = crear(c, {pruebas::RegistroDbf(c, {"9", "VIEJA", "1.00", "", ""}),
                                   pruebas::RegistroDbf(c, {"8", "OTRA", "2.00", "", ""})});
    TablaDbase t = TablaDbase::Abrir(ruta);
    t.vaciar();
    dbase::RegistroDbase r = t.nuevo();
    r.poner("CODIGO", 1);
    r.poner("NOMBRE", QStringLiteral("Lola"));
    r.poner("IMPORTE", 50.0);
    t.anadir(r);
    // The same row object is changed and appended again. The first appended row must keep 1 and
    // 50.00, so the table cannot depend on the caller's object, while NOMBRE carries over to the
    // second row untouched.
    r.poner("CODIGO", 2);
    r.poner("IMPORTE", 3.0);
    t.anadir(r);
    // The last row is fetched, changed and handed back: its amount goes from 3.00 to 4.00 and BAJA
    // from blank to T, with the first row left alone.
    dbase::RegistroDbase ultimo = t.ultimo();
    ultimo.poner("IMPORTE", 4.0);
    ultimo.poner("BAJA", true);
    t.reescribirUltimo(ultimo);
    t.guardar(ruta, QDate(2024, 5, 6));

    // The expected file is built by the test helper, not by the class under test, so comparing the
    // bytes checks header, count, date and rows together.
    const QByteArray esperado = pruebas::FicheroDbf(c, {pruebas::RegistroDbf(c, {"1", "Lola", "50.00", "", ""}),
                                                        pruebas::RegistroDbf(c, {"2", "Lola", "4.00", "", "T"})},
                                                    QDate(2024, 5, 6));
    EXPECT_EQ(pruebas::LeerFichero(ruta), esperado);
    const TablaDbase leida = TablaDbase::Abrir(ruta);
    EXPECT_EQ(leida.numeroRegistros(), 2);
    EXPECT_EQ(leida.fechaActualizacion(), QDate(2024, 5, 6));

    // The same object goes on working after a save. The new file is shorter than the one it
    // replaces, so leftover bytes of the two rows would break the comparison.
    t.vaciar();
    t.guardar(ruta, QDate(2024, 5, 7));
    EXPECT_EQ(pruebas::LeerFichero(ruta), pruebas::FicheroDbf(c, {}, QDate(2024, 5, 7)));
    EXPECT_THROW(t.ultimo(), ErrorNumerado);
}

TEST_F(Dbase, LosTextosVanEnLaPaginaDeCodigosDeLaCabecera)
{
    const std::vector<pruebas::CampoDbf> c{{"NOMBRE", 'C', 10}};
    struct Caso {
        char idioma;
        const char* bytes;
    };
    // The literals are split after \xF1 and \xA4 because the letter a that follows is also a
    // hexadecimal digit and would be taken into the escape. The text fills the ten characters
    // exactly, one byte each, so no padding appears.
    const Caso casos[] = {
        {0x03, "Pe\xF1" "a \xC1ngel"},  // Windows ANSI
        {0x57, "Pe\xF1" "a \xC1ngel"},  // ANSI, as the engine's driver marks it
        {0x02, "Pe\xA4" "a \xB5ngel"},  // DOS 850
        {0x01, "Pe\xA4" "a ?ngel"},     // DOS 437 has no capital A with acute
    };
    for (const Caso& k : casos) {
        const QString ruta = carpeta.ruta(QStringLiteral("T%1.DBF").arg(int(k.idioma)));
        pruebas::EscribirFichero(ruta, pruebas::FicheroDbf(c, {}, QDate(2024, 1, 1), k.idioma));
        TablaDbase t = TablaDbase::Abrir(ruta);
        dbase::RegistroDbase r = t.nuevo();
        r.poner("NOMBRE", QStringLiteral("Peña Ángel"));
        // Byte 0 is the deletion mark; the rest of the row is the single field.
        EXPECT_EQ(r.bytes().mid(1), QByteArray(k.bytes)) << int(k.idioma);
        // With page 437 the Á was already replaced by a question mark, so the original text cannot
        // be read back.
        if (k.idioma != 0x01)
            EXPECT_EQ(r.valor("NOMBRE").toString(), QStringLiteral("Peña Ángel")) << int(k.idioma);
    }
}

TEST_F(Dbase, UnFicheroQueNoEsUnaTablaSeRechazaConSuNombre)
{
    const auto c = campos();
    QByteArray buena = pruebas::FicheroDbf(c, {pruebas::RegistroDbf(c, {"1", "A", "1.00", "", ""})}, QDate(2024, 1, 1));
    // A row is 34 bytes long, so cutting 20 leaves the only row incomplete while the header still
    // counts one.
    QByteArray corta = buena.left(buena.size() - 20); // fewer rows than the header says
    QByteArray sumaMal = buena;
    // Bytes 10 and 11 of a dBASE header hold the row length, low byte first; here 34 becomes 35
    // and the field widths stay the same.
    sumaMal[10] = char(sumaMal[10] + 1); // the row length is not the sum of the fields
    QByteArray otroIdioma = buena;
    // Byte 29 is the header's language mark. Everything else remains valid, so the refusal can
    // come only from the page.
    otroIdioma[29] = char(0x64); // Eastern European DOS page
    struct Caso {
        const char* nombre;
        QByteArray bytes;
        const char* dice;
    };
    const Caso casos[] = {
        {"texto", QByteArray("Esto es una nota, no una tabla de dBASE con campos."), "no es una tabla dBASE"},
        {"corta", corta, "tiene menos registros"},
        {"suma", sumaMal, "la longitud de sus registros"},
        {"idioma", otroIdioma, "página de códigos"},
    };
    for (const Caso& k : casos) {
        const QString ruta = carpeta.ruta(QString::fromUtf8(k.nombre) + QStringLiteral(".DBF"));
        pruebas::EscribirFichero(ruta, k.bytes);
        try {
            TablaDbase::Abrir(ruta);
            ADD_FAILURE() << k.nombre;
        } catch (const ErrorNumerado& e) {
            // The four cases share one error number, so the fragment of text is what tells the
            // causes apart.
            EXPECT_EQ(e.numero(), dbase::kErrorNoEsTabla) << k.nombre;
            EXPECT_TRUE(e.descripcion().contains(QString::fromUtf8(k.nombre) + QStringLiteral(".DBF"))) << k.nombre;
            EXPECT_TRUE(e.descripcion().contains(QString::fromUtf8(k.dice))) << e.descripcion().toStdString();
        }
    }
    try {
        // Nothing in this test writes XDIARIO.DBF, and a missing file has its own number, distinct
        // from a file that is no table.
        TablaDbase::Abrir(carpeta.ruta(QStringLiteral("XDIARIO.DBF")));
        ADD_FAILURE() << "a missing file opened";
    } catch (const ErrorNumerado& e) {
        EXPECT_EQ(e.numero(), dbase::kErrorFicheroNoEncontrado);
        EXPECT_TRUE(e.descripcion().contains("XDIARIO.DBF"));
    }
}

} // namespace
