/*
 * Checks how company database files are recognised, listed, numbered and described, and how the
 * menus of the main window are hidden and shown. The listing tests create empty files in a
 * temporary data folder, since the names are enough there, and walk them with
 * SiguienteBaseEmpresa(), whose position is the global IndiceBasesEmpresa. The description tests
 * need real tables, so they use another fixture and create a second database beside the open
 * company. The menu tests read the visibility map of a fake window after each call.
 */
#include "core/BasesEmpresa.h"

#include "apoyo/EmpresaPrueba.h"
#include "core/ModGlobales.h"
#include "core/Rutas.h"
#include "schema/Esquema.h"
#include "VentanaFalsa.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace brv;

namespace {

// Creates an empty file in the data folder, or empties an existing one. A failed ASSERT leaves
// only this helper, so the calling test carries on.
void tocar(const QString& nombre)
{
    QFile f(RutaEnDatos(nombre));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

QStringList recorrer()
{
    // The position is a global that outlives a walk, so it goes back to zero before the first
    // call. An empty name marks the end.
    IndiceBasesEmpresa = 0;
    QStringList nombres;
    for (QString n = SiguienteBaseEmpresa(); !n.isEmpty(); n = SiguienteBaseEmpresa())
        nombres << n;
    return nombres;
}

// Each test works in an empty data folder of its own.
class FicherosEmpresa : public pruebas::ConDialogos {
protected:
    void SetUp() override
    {
        ConDialogos::SetUp();
        // The variable belongs to the whole process, so its value is kept here and written back in
        // TearDown for the tests that follow.
        anterior_ = qgetenv("BRINVALOTO_DATA");
        qputenv("BRINVALOTO_DATA", dir_.path().toUtf8());
    }
    void TearDown() override
    {
        qputenv("BRINVALOTO_DATA", anterior_);
        ConDialogos::TearDown();
    }
    QTemporaryDir dir_;
    QByteArray anterior_;
};

TEST(EsNombreBaseEmpresa, DosCaracteresPuntoYMdb)
{
    // The whole name has to match: 123.MDB and 1.MDB fail on the length of the code, 01.MDB.BAK on
    // what follows the extension. Letters are as good as digits, and the case of the extension
    // does not matter.
    const struct {
        const char* nombre;
        bool esperado;
    } casos[] = {{"01.MDB", true},       {"02.mdb", true},      {"7a.mdb", true},      {"AB.MDB", true},
                 {"123.MDB", false},     {"1.MDB", false},      {"USUARIOS.MDB", false}, {"MODELO.MDB", false},
                 {"01.MDB.BAK", false},  {"01MDB", false},      {"01.MDX", false}};
    for (const auto& c : casos)
        EXPECT_EQ(EsNombreBaseEmpresa(QString::fromLatin1(c.nombre)), c.esperado) << c.nombre;
}

TEST_F(FicherosEmpresa, LaListaDejaFueraLosNombresQueNoSonDeEmpresa)
{
    for (const char* n : {"01.MDB", "02.mdb", "USUARIOS.MDB", "AGENDA.MDB", "MODELO.MDB", "123.MDB", "AB.MDB",
                          "01.MDB.BAK", "03.txt"})
        tocar(QString::fromLatin1(n));

    // Names come back in order and in upper case: the file created as 02.mdb is returned as
    // 02.MDB.
    EXPECT_EQ(recorrer(), (QStringList{QStringLiteral("01.MDB"), QStringLiteral("02.MDB"), QStringLiteral("AB.MDB")}));
    // A second walk starts again from a fresh listing.
    tocar(QStringLiteral("04.MDB"));
    EXPECT_EQ(recorrer().size(), 4);
}

TEST_F(FicherosEmpresa, ConMasDeCienFicherosSeDanCienYLuegoVacio)
{
    // Builds two-letter codes, from AA for 0 to DW for 100 (100 / 26 = 3, remainder 22). That
    // makes 101 valid names, one more than a walk gives.
    for (int i = 0; i < 101; ++i)
        tocar(QStringLiteral("%1%2.MDB").arg(QChar(u'A' + i / 26)).arg(QChar(u'A' + i % 26)));
    EXPECT_EQ(recorrer().size(), 100);
    EXPECT_EQ(SiguienteBaseEmpresa(), QString()); // still empty past the end
}

TEST_F(FicherosEmpresa, CodigoLibreYExistencia)
{
    EXPECT_EQ(SiguienteCodigoEmpresa(), QStringLiteral("1"));
    for (const char* n : {"01.MDB", "02.MDB", "03.MDB", "05.MDB"})
        tocar(QString::fromLatin1(n));
    // The lowest gap is taken, not the number after the highest: with 1, 2, 3 and 5 in use the
    // answer is 4. Codes are returned without the leading zero that the file names carry.
    EXPECT_EQ(SiguienteCodigoEmpresa(), QStringLiteral("4"));
    EXPECT_TRUE(ExisteBaseEmpresa(5));
    EXPECT_TRUE(ExisteBaseEmpresa(QStringLiteral("5")));
    EXPECT_FALSE(ExisteBaseEmpresa(4));
    // Text that is not a number gives false rather than an error.
    EXPECT_FALSE(ExisteBaseEmpresa(QStringLiteral("x")));

    for (int i = 1; i <= 99; ++i)
        tocar(QStringLiteral("%1.MDB").arg(i, 2, 10, QLatin1Char('0')));
    // With 01 to 99 all in use the answer falls back to "1", so that result alone does not prove
    // the code is free.
    EXPECT_EQ(SiguienteCodigoEmpresa(), QStringLiteral("1"));
}

class DescripcionEmpresa : public pruebas::ConEmpresa {};

TEST_F(DescripcionEmpresa, LeeCodigoNombreYAnioDeOtroFichero)
{
    pruebas::CrearBaseDatos(QStringLiteral("05.MDB"), esquema::TablasEmpresa());
    {
        dao::Database otra = dao::Database::OpenDatabase(QStringLiteral("05.MDB"));
        pruebas::Insertar(otra, QStringLiteral("Datos Empresa"),
                          {{QStringLiteral("Codigo"), 5}, {QStringLiteral("Nombre"), QStringLiteral("Salon Centro")},
                           {QStringLiteral("Año"), 2024}});
        // Closed before the reads below, which open the file by themselves.
        otra.Close();
    }
    const QString fichero = QStringLiteral("05.MDB");
    // The last argument picks the field: 1 the code, 2 the name, 3 the year, and 0 all of them but
    // the year, joined with the file name. Numbers come back as text.
    EXPECT_EQ(LeerDescripcionEmpresa(fichero, false, 1), QStringLiteral("5"));
    EXPECT_EQ(LeerDescripcionEmpresa(fichero, false, 2), QStringLiteral("Salon Centro"));
    EXPECT_EQ(LeerDescripcionEmpresa(fichero, false, 3), QStringLiteral("2024"));
    EXPECT_EQ(LeerDescripcionEmpresa(fichero + QStringLiteral("  "), false, 0),
              QStringLiteral("5 - Salon Centro (05.MDB)"));
    EXPECT_FALSE(BaseDatosEmpresaAbierta.isOpen()); // the shared connection is left closed

    // Through an IN clause on the shared connection, which stays open.
    empresa->bd();
    EXPECT_EQ(LeerDescripcionEmpresa(QStringLiteral(" IN 05.MDB "), true, 0),
              QStringLiteral("5 - Salon Centro (05.MDB)"));
    EXPECT_TRUE(BaseDatosEmpresaAbierta.isOpen());
}

TEST_F(DescripcionEmpresa, UnFicheroSinRegistroOIlegibleDaSuNombreEntreParentesis)
{
    pruebas::CrearBaseDatos(QStringLiteral("05.MDB"), esquema::TablasEmpresa());
    // The table exists but has no row, so each field number falls back to the file name in
    // parentheses.
    for (qint16 campo : {0, 1, 2, 3})
        EXPECT_EQ(LeerDescripcionEmpresa(QStringLiteral("05.MDB"), false, campo), QStringLiteral("(05.MDB)"));
    EXPECT_EQ(LeerDescripcionEmpresa(QStringLiteral("07.MDB"), false, 2), QStringLiteral("(07.MDB)"));
    // Asking about a missing file must not create it: an empty 07.MDB would match the name pattern
    // and turn up in the company list.
    EXPECT_FALSE(QFile::exists(RutaEnDatos(QStringLiteral("07.MDB"))));
    EXPECT_EQ(LeerDescripcionEmpresa(QString(), false, 2), QString());
    EXPECT_TRUE(dialogos().preguntas().empty());
}

TEST(MenusPrincipales, SeOcultanYMuestranLosDeLaEmpresaYLosDeNotasSiguenSuInterruptor)
{
    const QStringList principales = {
        QStringLiteral("mnuFicEmpresas"), QStringLiteral("mnuEmpSepara1"), QStringLiteral("mnuFicCopiasSeguridad"),
        QStringLiteral("mnuEmpSepara2"),  QStringLiteral("mnuFichero"),    QStringLiteral("mnuVentas"),
        QStringLiteral("mnuCompras"),     QStringLiteral("mnuTesoreria"),  QStringLiteral("mnuListados"),
        QStringLiteral("mnuInformes"),    QStringLiteral("mnuUtilidades"), QStringLiteral("mnuVentana"),
        QStringLiteral("mnuAyuda"),       QStringLiteral("toolAlquiler")};
    const QStringList notas = {
        QStringLiteral("mnuFicCobrosNotas"), QStringLiteral("mnuFicPagosNotas"),   QStringLiteral("mnuVenSepara2"),
        QStringLiteral("mnuVenNotas"),       QStringLiteral("mnuComSepara2"),      QStringLiteral("mnuComNotas"),
        QStringLiteral("mnuLisNotasVenta"),  QStringLiteral("mnuLisNotasCompra"),  QStringLiteral("mnuLisCobrosNotas"),
        QStringLiteral("mnuLisPagosNotas"),  QStringLiteral("mnuInfVenNotasPend"), QStringLiteral("mnuInfComNotasPend")};
    // mnuOtro is in neither list, so it shows that the calls leave other menus alone.
    pruebas::VentanaFalsa ventana(principales + notas + QStringList{QStringLiteral("mnuOtro")});

    OcultarMenusPrincipales();
    for (const QString& m : principales)
        EXPECT_FALSE(ventana.visibles[m]) << m.toStdString();
    EXPECT_TRUE(ventana.visibles[QStringLiteral("mnuVenNotas")]);
    EXPECT_TRUE(ventana.visibles[QStringLiteral("mnuOtro")]);

    // MostrarMenusNotas() follows this global in both directions: it hides the notes menus when
    // false and shows them when true. The main menus stay hidden throughout.
    ModoBActivo = false;
    MostrarMenusNotas();
    for (const QString& m : notas)
        EXPECT_FALSE(ventana.visibles[m]) << m.toStdString();
    EXPECT_FALSE(ventana.visibles[QStringLiteral("mnuVentas")]);
    EXPECT_TRUE(ventana.visibles[QStringLiteral("mnuOtro")]);

    ModoBActivo = true;
    MostrarMenusNotas();
    for (const QString& m : notas)
        EXPECT_TRUE(ventana.visibles[m]) << m.toStdString();

    MostrarMenusPrincipales();
    for (const QString& m : principales)
        EXPECT_TRUE(ventana.visibles[m]) << m.toStdString();
}

TEST(MenusPrincipales, UnMenuQueNoExisteFallaEnQuienLlama)
{
    // The window has just one of the expected menus, so the error for a missing one must reach the
    // caller instead of being swallowed.
    pruebas::VentanaFalsa ventana({QStringLiteral("mnuFicEmpresas")});
    EXPECT_THROW(OcultarMenusPrincipales(), ErrorNumerado);
}

} // namespace
