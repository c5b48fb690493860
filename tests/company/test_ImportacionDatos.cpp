// The import of master data from another company and the carry-over of its
// pending documents: each overwrite choice on keys the destination holds
// and keys it lacks, the price-only articles with their composite lines,
// print formats added under new codes with their elements, a destination
// with a column the source lacks, the discount grid, every question asked
// before the first write, a failing row that leaves the destination's bytes
// as they were, the source that is the destination itself, and the
// carry-over with and without numbers the destination already holds.

#include "apoyo/ImprimirQt.h"
#include "company/ApoyoEmpresa.h"
#include "company/modImportacionDatos.h"
#include "core/ModGlobales.h"
#include "core/Rutas.h"
#include "platform/Errores.h"
#include "schema/Esquema.h"

#include <gtest/gtest.h>

using namespace brv;
using pruebas::Filas;

namespace {

// Runs imports from a source company file into the open company. The source is filled through
// fuente and the destination through destino(); importar then closes fuente, so a test that wants
// to write to the source again must reopen it from origen first.
class Importacion : public pruebas::ConEmpresaActual {
protected:
    void SetUp() override
    {
        // The base set-up has to run first, because destino() goes through the empresa it
        // provides, and the clearing loop below already needs it.
        ConEmpresaActual::SetUp();
        origen = pruebas::CrearEmpresaOrigen();
        fuente = dao::Database::OpenDatabase(origen);
        // The destination starts without the rows its opening may have made.
        for (const char* t : {"Clientes", "Familias", "Formatos Impresion Documentos", "Campos Impresion Documentos",
                              "Articulos", "Articulos Compuestos", "Tabla Descuentos"})
            destino().Execute(QStringLiteral("DELETE FROM [%1]").arg(QString::fromUtf8(t)));
    }
    void TearDown() override
    {
        // Tests that went through importar usually leave the source closed, while others end with
        // it open, so the handle is closed only when it still is. This happens before the base
        // class takes down its own part.
        if (fuente.isOpen())
            fuente.Close();
        ConEmpresaActual::TearDown();
    }
    dao::Database& destino() { return empresa->bd(); }
    // The source written, then let go before a run reads it.
    void en(dao::Database& bd, const QString& tabla, const QVariantMap& fila) { pruebas::Insertar(bd, tabla, fila); }
    // Runs one import with the given choices and returns the number of rows it reports. The
    // callback defaults to an empty function, which suits the modes that ask nothing; the tests
    // with Preguntar pass their own.
    long importar(const QString& tabla, Sobreescritura modo, bool precios = false,
                  std::function<bool(const QString&)> preguntar = {})
    {
        // A test may call importar several times in a row without reopening the source, so this
        // line is also reached with the database already closed.
        fuente.Close();
        OpcionesImportacion o;
        o.tabla = tabla;
        o.modo = modo;
        o.soloPrecios = precios;
        o.preguntar = std::move(preguntar);
        return ImportarDatosEmpresa(origen, destino(), o);
    }
    // Queries the destination by its file path and not through the destino() handle, so a test
    // sees what has reached the file. Each row comes back as one text with its columns joined by a
    // bar, and a column without a value reads as a dash, as in "CERA|Cera|3|-|-".
    QStringList destinoFilas(const QString& sql) { return Filas(RutaEnDatos(QStringLiteral("01.MDB")), sql); }
    QString origen;
    dao::Database fuente;
};

QVariantMap Cliente(int codigo, const char* nombre)
{
    return {{QStringLiteral("Codigo"), codigo}, {QStringLiteral("Razon Social"), QString::fromUtf8(nombre)}};
}
QVariantMap Familia(int codigo, const char* nombre)
{
    return {{QStringLiteral("Codigo"), codigo}, {QStringLiteral("Nombre"), QString::fromUtf8(nombre)}};
}
QVariantMap Formato(int codigo, const char* descripcion)
{
    return {{QStringLiteral("Codigo"), codigo}, {QStringLiteral("Descripcion"), QString::fromUtf8(descripcion)}};
}
// An element's place is its format code, its location and its line together; Campo is the content
// that differs between the two files, so it shows which side won when both hold the same place.
QVariantMap Elemento(int codigo, const char* ubicacion, int linea, const char* campo)
{
    return {{QStringLiteral("Codigo"), codigo}, {QStringLiteral("Ubicacion"), QString::fromUtf8(ubicacion)},
            {QStringLiteral("Linea"), linea}, {QStringLiteral("Campo"), QString::fromUtf8(campo)}};
}

// Each case runs one table with one overwrite mode on the same starting rows, then checks the
// count returned, the rows left in the destination and the number of questions asked.
TEST_F(Importacion, EachChoiceOnAKeyBothFilesHoldAndOnANewKey)
{
    // Destination: customer 1, family 1, formats 1 and 7. Source: customers
    // 1 and 2, families 1 and 2, formats 1, 2 and 5.
    struct Caso {
        const char* nombre;
        const char* tabla;
        Sobreescritura modo;
        // The size of this list is also the number of questions expected: an empty list means that
        // the mode must not ask at all.
        std::vector<bool> respuestas; // to the questions of "Preguntar", in order
        // Counts the source rows written, not the rows the destination ends with: FormatsYes
        // writes 3 and leaves 4, since the destination's own format 7 stays.
        long cuenta;
        QStringList esperado; // the destination's rows: key|marker
    };
    // For customers, Anadir gives the same result as No: the shared key 1 is left alone and only
    // customer 2 comes in. For formats the two differ, because Anadir also brings the source's
    // format 1, under a new code.
    const Caso casos[] = {
        {"CustomersYes", "Clientes", Sobreescritura::Si, {}, 2, {"1|Origen Uno", "2|Origen Dos"}},
        {"CustomersNo", "Clientes", Sobreescritura::No, {}, 1, {"1|Destino Uno", "2|Origen Dos"}},
        {"CustomersAdd", "Clientes", Sobreescritura::Anadir, {}, 1, {"1|Destino Uno", "2|Origen Dos"}},
        {"CustomersAskYes", "Clientes", Sobreescritura::Preguntar, {true}, 2, {"1|Origen Uno", "2|Origen Dos"}},
        {"CustomersAskNo", "Clientes", Sobreescritura::Preguntar, {false}, 1, {"1|Destino Uno", "2|Origen Dos"}},
        {"FamiliesYes", "Familias", Sobreescritura::Si, {}, 2, {"1|Tintes origen", "2|Cortes origen"}},
        {"FamiliesNo", "Familias", Sobreescritura::No, {}, 1, {"1|Tintes", "2|Cortes origen"}},
        {"FormatsYes", "Formatos Impresion Documentos", Sobreescritura::Si, {}, 3,
         {"1|O1", "2|O2", "5|O5", "7|D7"}},
        {"FormatsNo", "Formatos Impresion Documentos", Sobreescritura::No, {}, 2, {"1|D1", "2|O2", "5|O5", "7|D7"}},
        {"FormatsAskNo", "Formatos Impresion Documentos", Sobreescritura::Preguntar, {false}, 2,
         {"1|D1", "2|O2", "5|O5", "7|D7"}},
        // Every source format added under a new code after the highest, 7.
        {"FormatsAdd", "Formatos Impresion Documentos", Sobreescritura::Anadir, {}, 3,
         {"1|D1", "7|D7", "8|O1", "9|O2", "10|O5"}},
    };
    // The marker column tells which file a row came from. The rows are sorted by key because the
    // lists are compared in order, and at() throws for a table without a query here, so a case on
    // a new table needs its entry too.
    const std::map<QString, QString> consultas{
        {"Clientes", "SELECT [Codigo], [Razon Social] FROM [Clientes] ORDER BY [Codigo]"},
        {"Familias", "SELECT [Codigo], [Nombre] FROM [Familias] ORDER BY [Codigo]"},
        {"Formatos Impresion Documentos",
         "SELECT [Codigo], [Descripcion] FROM [Formatos Impresion Documentos] ORDER BY [Codigo]"}};
    for (const Caso& c : casos) {
        const QString tabla = QString::fromUtf8(c.tabla);
        // A fresh pair of files for each case.
        if (!fuente.isOpen())
            fuente = dao::Database::OpenDatabase(origen);
        // The cases share the same two files, so what the previous one imported has to go from
        // both before the rows are put back. The source must be open by now, which is why the
        // reopening comes first.
        for (const char* t : {"Clientes", "Familias", "Formatos Impresion Documentos"})
            for (dao::Database* bd : {&destino(), &fuente})
                bd->Execute(QStringLiteral("DELETE FROM [%1]").arg(QString::fromUtf8(t)));
        en(destino(), "Clientes", Cliente(1, "Destino Uno"));
        en(fuente, "Clientes", Cliente(2, "Origen Dos"));
        en(fuente, "Clientes", Cliente(1, "Origen Uno"));
        en(destino(), "Familias", Familia(1, "Tintes"));
        en(fuente, "Familias", Familia(1, "Tintes origen"));
        en(fuente, "Familias", Familia(2, "Cortes origen"));
        en(destino(), "Formatos Impresion Documentos", Formato(1, "D1"));
        en(destino(), "Formatos Impresion Documentos", Formato(7, "D7"));
        // The source formats go in as 5, 1, 2, out of key order. FormatsAdd still expects O1, O2
        // and O5 under 8, 9 and 10, so the new codes must follow the order of the source codes and
        // not that of insertion.
        en(fuente, "Formatos Impresion Documentos", Formato(5, "O5"));
        en(fuente, "Formatos Impresion Documentos", Formato(1, "O1"));
        en(fuente, "Formatos Impresion Documentos", Formato(2, "O2"));
        QStringList preguntas;
        size_t respuesta = 0;
        const long n = importar(tabla, c.modo, false, [&](const QString& clave) {
            preguntas << PreguntaSobreescribir(clave);
            // The index moves on only while answers remain; a question beyond the list is answered
            // with no, without reading past its end, and the count of questions below then fails
            // the case.
            return respuesta < c.respuestas.size() && c.respuestas[respuesta++];
        });
        EXPECT_EQ(n, c.cuenta) << c.nombre;
        EXPECT_EQ(destinoFilas(consultas.at(tabla)), c.esperado) << c.nombre;
        // Only the key both files hold is asked about.
        EXPECT_EQ(preguntas.size(), qsizetype(c.respuestas.size())) << c.nombre;
        if (!preguntas.isEmpty())
            EXPECT_EQ(preguntas.front(), QStringLiteral("El registro con código 1 ya existe.\n¿Lo desea sobreescribir?"));
    }
}

// Three imports run one after another on the same destination, so each expectation builds on the
// rows the previous run left.
TEST_F(Importacion, FormatsAddedUnderNewCodesBringTheirElementsAndOverwrittenOnesMergeThem)
{
    // Destination: format 7 with two elements, format 1 with two; source:
    // formats 1, 2 and 5 with theirs.
    en(destino(), "Formatos Impresion Documentos", Formato(1, "D1"));
    en(destino(), "Formatos Impresion Documentos", Formato(7, "D7"));
    en(destino(), "Campos Impresion Documentos", Elemento(1, "Cabecera", 1, "Fecha destino"));
    en(destino(), "Campos Impresion Documentos", Elemento(1, "Pie", 4, "Total destino"));
    en(destino(), "Campos Impresion Documentos", Elemento(7, "Cabecera", 1, "Numero"));
    en(fuente, "Formatos Impresion Documentos", Formato(1, "O1"));
    en(fuente, "Formatos Impresion Documentos", Formato(2, "O2"));
    en(fuente, "Formatos Impresion Documentos", Formato(5, "O5"));
    // Format 1 has two elements, format 5 has one and format 2 none. After the first import 1, 2
    // and 5 have become 8, 9 and 10, so no element is expected under 9.
    en(fuente, "Campos Impresion Documentos", Elemento(1, "Cabecera", 1, "Fecha"));
    en(fuente, "Campos Impresion Documentos", Elemento(1, "Lineas", 2, "Articulo"));
    en(fuente, "Campos Impresion Documentos", Elemento(5, "Pie", 1, "Total"));
    const QString elementos =
        "SELECT [Codigo], [Ubicacion], [Linea], [Campo] FROM [Campos Impresion Documentos] ORDER BY [Codigo], "
        "[Ubicacion], [Linea]";

    EXPECT_EQ(importar("Formatos Impresion Documentos", Sobreescritura::Anadir), 3);
    // The new formats 8, 9 and 10, the elements under their new codes; 1 and 7 untouched.
    EXPECT_EQ(destinoFilas(elementos),
              QStringList({"1|Cabecera|1|Fecha destino", "1|Pie|4|Total destino", "7|Cabecera|1|Numero",
                           "8|Cabecera|1|Fecha", "8|Lineas|2|Articulo", "10|Pie|1|Total"}));

    // "Si" on format 1: its element of the same place overwritten, its other
    // element kept, the source's other element added.
    EXPECT_EQ(importar("Formatos Impresion Documentos", Sobreescritura::Si), 3);
    EXPECT_EQ(destinoFilas("SELECT [Campo] FROM [Campos Impresion Documentos] WHERE [Codigo]=1 ORDER BY [Ubicacion]"),
              QStringList({"Fecha", "Articulo", "Total destino"}));
    EXPECT_EQ(destinoFilas("SELECT [Descripcion] FROM [Formatos Impresion Documentos] WHERE [Codigo]=1"),
              QStringList({"O1"}));

    // Into a destination without formats, "Añadir" starts at 1.
    destino().Execute("DELETE FROM [Campos Impresion Documentos]");
    destino().Execute("DELETE FROM [Formatos Impresion Documentos]");
    // With no highest code to continue from, source codes 1, 2 and 5 become 1, 2 and 3: the gap in
    // the source's numbering is not carried over.
    EXPECT_EQ(importar("Formatos Impresion Documentos", Sobreescritura::Anadir), 3);
    EXPECT_EQ(destinoFilas("SELECT [Codigo], [Descripcion] FROM [Formatos Impresion Documentos] ORDER BY [Codigo]"),
              QStringList({"1|O1", "2|O2", "3|O5"}));
}

TEST_F(Importacion, PriceOnlyArticlesTakeThePricesDescriptionAndReferenceWithTheirCompositeLines)
{
    // Every article built here gets a margin of 30, and the source ones are given family 9.
    // Neither figure appears in the expected rows, so a price-only import that copied those
    // columns would be noticed.
    const auto articulo = [](const char* ref, const char* desc, double pvp, int familia) {
        return QVariantMap{{QStringLiteral("Referencia"), QString::fromUtf8(ref)},
                           {QStringLiteral("Descripcion"), QString::fromUtf8(desc)},
                           {QStringLiteral("PVP 1"), pvp},
                           {QStringLiteral("Beneficio PVP 1"), 30},
                           {QStringLiteral("Familia"), familia}};
    };
    const auto linea = [](const char* art, int n, const char* ref) {
        return QVariantMap{{QStringLiteral("Articulo"), QString::fromUtf8(art)}, {QStringLiteral("Linea"), n},
                           {QStringLiteral("Referencia"), QString::fromUtf8(ref)}};
    };
    struct Caso {
        const char* nombre;
        Sobreescritura modo;
        // Counts articles only. The "Yes" case expects 2 although three composite lines are copied
        // along with them.
        long cuenta;
        QStringList articulos; // reference|description|PVP 1|Beneficio PVP 1|family
        QStringList lineas;    // article|line|reference
    };
    const Caso casos[] = {
        // TINTE takes the prices, the description and the reference, keeps
        // its margin and family; CERA comes with those columns alone. The
        // composite lines of both are copied: line 1 overwritten, 2 added, 3 kept.
        {"Yes", Sobreescritura::Si, 2, {"CERA|Cera|3|-|-", "TINTE|Tinte nuevo|12|10|4"},
         {"CERA|1|PEINE", "TINTE|1|A", "TINTE|2|B", "TINTE|3|C"}},
        // TINTE untouched, prices and lines too; CERA as above.
        {"No", Sobreescritura::No, 1, {"CERA|Cera|3|-|-", "TINTE|Tinte viejo|10|10|4"},
         {"CERA|1|PEINE", "TINTE|1|Z", "TINTE|3|C"}},
    };
    for (const Caso& c : casos) {
        for (dao::Database* bd : {&destino(), &fuente})
            for (const char* t : {"Articulos", "Articulos Compuestos"})
                bd->Execute(QStringLiteral("DELETE FROM [%1]").arg(QString::fromUtf8(t)));
        QVariantMap viejo = articulo("TINTE", "Tinte viejo", 10, 4);
        // The old article's margin is set apart from the source's 30, so that the 10 expected
        // afterwards proves that the destination's own value was kept.
        viejo[QStringLiteral("Beneficio PVP 1")] = 10;
        en(destino(), "Articulos", viejo);
        en(destino(), "Articulos Compuestos", linea("TINTE", 1, "Z"));
        en(destino(), "Articulos Compuestos", linea("TINTE", 3, "C"));
        en(fuente, "Articulos", articulo("TINTE", "Tinte nuevo", 12, 9));
        en(fuente, "Articulos", articulo("CERA", "Cera", 3, 9));
        en(fuente, "Articulos Compuestos", linea("TINTE", 1, "A"));
        en(fuente, "Articulos Compuestos", linea("TINTE", 2, "B"));
        en(fuente, "Articulos Compuestos", linea("CERA", 1, "PEINE"));
        EXPECT_EQ(importar("Articulos", c.modo, true), c.cuenta) << c.nombre;
        EXPECT_EQ(destinoFilas("SELECT [Referencia], [Descripcion], [PVP 1], [Beneficio PVP 1], [Familia] FROM "
                               "[Articulos] ORDER BY [Referencia]"),
                  c.articulos)
            << c.nombre;
        EXPECT_EQ(destinoFilas("SELECT [Articulo], [Linea], [Referencia] FROM [Articulos Compuestos] ORDER BY "
                               "[Articulo], [Linea]"),
                  c.lineas)
            << c.nombre;
        // importar has closed the source, and the next case begins by deleting from it. After the
        // last case the handle stays open and TearDown closes it.
        fuente = dao::Database::OpenDatabase(origen);
    }
}

TEST_F(Importacion, AColumnTheSourceLacksKeepsItsValueOrItsDefault)
{
    // The column is added to the destination alone. Customer 1 exists there and is overwritten,
    // yet keeps its "SUR" because the source has nothing to put in that column; customer 2 is new
    // and receives the default, "NORTE".
    dao::Field zona;
    zona.Name = QStringLiteral("Zona Reparto");
    zona.Type = dao::dbText;
    zona.Size = 10;
    zona.AllowZeroLength = true;
    // The default is written as a quoted text literal, so the inner quotes belong to the
    // definition while the stored value comes out without them.
    zona.DefaultValue = QStringLiteral("\"NORTE\"");
    destino().AppendField(QStringLiteral("Clientes"), zona);
    en(destino(), "Clientes", {{"Codigo", 1}, {"Razon Social", "Destino Uno"}, {"Zona Reparto", "SUR"}});
    en(fuente, "Clientes", Cliente(1, "Origen Uno"));
    en(fuente, "Clientes", Cliente(2, "Origen Dos"));
    EXPECT_EQ(importar("Clientes", Sobreescritura::Si), 2);
    EXPECT_EQ(destinoFilas("SELECT [Codigo], [Razon Social], [Zona Reparto] FROM [Clientes] ORDER BY [Codigo]"),
              QStringList({"1|Origen Uno|SUR", "2|Origen Dos|NORTE"}));
}

TEST_F(Importacion, TheDiscountGridBecomesACopyOfTheSourcesRow)
{
    const auto rejilla = [](double c00, double c99) {
        return QVariantMap{{QStringLiteral("Codigo"), 1}, {QStringLiteral("C00"), c00}, {QStringLiteral("C99"), c99}};
    };
    en(destino(), "Tabla Descuentos", rejilla(5, 7));
    en(fuente, "Tabla Descuentos", rejilla(10, 20));
    // The mode is No and both files hold row 1, yet the row is replaced and counted: for this
    // table the overwrite choice does not protect what the destination has.
    EXPECT_EQ(importar("Tabla Descuentos", Sobreescritura::No), 1);
    EXPECT_EQ(destinoFilas("SELECT [C00], [C99] FROM [Tabla Descuentos]"), QStringList({"10|20"}));
    // A destination without its row gets one.
    destino().Execute("DELETE FROM [Tabla Descuentos]");
    EXPECT_EQ(importar("Tabla Descuentos", Sobreescritura::Si), 1);
    EXPECT_EQ(destinoFilas("SELECT [C00], [C99] FROM [Tabla Descuentos]"), QStringList({"10|20"}));
}

TEST_F(Importacion, EveryQuestionIsAskedBeforeTheFirstWrite)
{
    for (int i = 1; i <= 3; ++i) {
        en(destino(), "Clientes", Cliente(i, "Destino"));
        en(fuente, "Clientes", Cliente(i, "Origen"));
    }
    // Each entry joins the key asked about with the number of source rows already found in the
    // destination's file. Had customer 1 been written to it before the second question, the entry
    // would read "2=1".
    QStringList vistos;
    const long n = importar("Clientes", Sobreescritura::Preguntar, false, [&](const QString& clave) {
        // What the destination holds while the question is asked.
        vistos << clave + QLatin1Char('=') +
                      destinoFilas("SELECT Count(*) FROM [Clientes] WHERE [Razon Social]='Origen'").value(0);
        // Only customer 2 is refused, so two rows are written and the middle one keeps "Destino",
        // which also shows that each answer is matched to its own key.
        return clave != QLatin1String("2");
    });
    EXPECT_EQ(vistos, QStringList({"1=0", "2=0", "3=0"}));
    EXPECT_EQ(n, 2);
    EXPECT_EQ(destinoFilas("SELECT [Razon Social] FROM [Clientes] ORDER BY [Codigo]"),
              QStringList({"Origen", "Destino", "Origen"}));
}

TEST_F(Importacion, ARowTheDestinationRefusesLeavesItsFileAsItWasAndNamesTheRow)
{
    // The source's legal names are wider than the destination's 40 characters.
    dao::TableDef clientes = fuente.TableDefinition(QStringLiteral("Clientes"));
    // The table is dropped and made again from its altered definition, before the test puts any
    // customer in it, as dropping it would take the rows along.
    fuente.DeleteTableDef(QStringLiteral("Clientes"));
    for (dao::Field& f : clientes.Fields)
        if (f.Name == QLatin1String("Razon Social"))
            f.Size = 80;
    fuente.AppendTableDef(clientes);
    en(fuente, "Clientes", Cliente(1, "Uno"));
    // Customer 12 lies between two acceptable ones, and customer 1 also exists in the destination.
    // If the import reached customer 1 first, its overwriting has to be undone when 12 fails, or
    // "Destino Uno" would not survive.
    en(fuente, "Clientes", {{"Codigo", 12}, {"Razon Social", QString(60, QLatin1Char('x'))}});
    en(fuente, "Clientes", Cliente(20, "Veinte"));
    en(destino(), "Clientes", Cliente(1, "Destino Uno"));
    // The destination's bytes once every handle has let the file go.
    const QString fichero = RutaEnDatos(QStringLiteral("01.MDB"));
    BaseDatosEmpresaAbierta.Close();
    const QByteArray antes = pruebas::Bytes(fichero);
    try {
        importar("Clientes", Sobreescritura::Si);
        ADD_FAILURE() << "a legal name of 60 characters was taken into a column of 40";
    } catch (const ErrorNumerado& e) {
        // The message must begin with the table and the key of the refused row, which lets the
        // user find it in the source.
        EXPECT_TRUE(e.descripcion().startsWith(QStringLiteral("Clientes 12: "))) << e.descripcion().toStdString();
    }
    // The file is compared only after closing again, as was done before the first reading. The
    // check for a "-wal" file completes the comparison: changes left in a write-ahead log would
    // not show in the main file's bytes.
    BaseDatosEmpresaAbierta.Close();
    EXPECT_EQ(pruebas::Bytes(fichero), antes);
    EXPECT_FALSE(pruebas::HayFichero(QStringLiteral("01.MDB-wal")));
    EXPECT_EQ(destinoFilas("SELECT [Codigo], [Razon Social] FROM [Clientes]"), QStringList({"1|Destino Uno"}));
}

TEST_F(Importacion, TheOpenCompanyIsNoSourceAndAMissingTableIsNamed)
{
    fuente.Close();
    // These calls go straight to ImportarDatosEmpresa, since importar always passes origen as the
    // source and the first attempt needs the destination's own path.
    OpcionesImportacion o;
    o.tabla = QStringLiteral("Clientes");
    try {
        ImportarDatosEmpresa(RutaEnDatos(QStringLiteral("01.MDB")), destino(), o);
        ADD_FAILURE() << "the open company was imported into itself";
    } catch (const ErrorNumerado& e) {
        EXPECT_TRUE(e.descripcion().contains(QStringLiteral("empresa abierta")));
    }
    // The comparison also has to hold for a bare file name, not only for the full path used above.
    EXPECT_TRUE(EsLaMismaEmpresa(QStringLiteral("01.MDB"), destino()));
    fuente = dao::Database::OpenDatabase(origen);
    fuente.DeleteTableDef(QStringLiteral("Zonas"));
    fuente.Close();
    o.tabla = QStringLiteral("Zonas");
    try {
        ImportarDatosEmpresa(origen, destino(), o);
        ADD_FAILURE() << "a source without the table imported it";
    } catch (const ErrorNumerado& e) {
        EXPECT_EQ(e.descripcion(), QStringLiteral("La empresa de origen no tiene la tabla Zonas"));
    }
}

TEST_F(Importacion, TheSourceCompanyShowsItsCodeNameLegalNameAndYear)
{
    fuente.Close();
    // The code and the year are compared as text, like the names.
    const EmpresaOrigen e = LeerEmpresaOrigen(origen);
    EXPECT_EQ(e.codigo, QStringLiteral("2"));
    EXPECT_EQ(e.nombre, QStringLiteral("Segunda"));
    EXPECT_EQ(e.razonSocial, QStringLiteral("Segunda S.L."));
    EXPECT_EQ(e.anio, QStringLiteral("2023"));
    // This test makes no 09.MDB; reading it has to raise the numbered error and not return a
    // company with blank fields.
    EXPECT_THROW(LeerEmpresaOrigen(RutaEnDatos(QStringLiteral("09.MDB"))), ErrorNumerado);
}

// ------------------------------------------------------------------ carry-over

class Traspaso : public Importacion {
protected:
    // Fills the source with pending and settled items of several kinds, so that a test can tell
    // what is carried from what stays. It ends with the source closed; a test that changes the
    // source has to open it again.
    void SetUp() override
    {
        Importacion::SetUp();
        // The source: sales notes 5 (two lines) and 7 (none) not invoiced, 6
        // invoiced; purchase note 3 with a line; receipts 10 pending and 11
        // paid; employee payment 4 and note collection 2 pending.
        const auto nota = [this](const char* tabla, int n, bool facturado) {
            en(fuente, QString::fromUtf8(tabla), {{"Numero", n}, {"Facturado", facturado}, {"Fecha", QDateTime(QDate(2024, 3, 1), QTime())}});
        };
        const auto linea = [this](const char* tabla, int n, int l) {
            // The quantity repeats the line number, so the two lines of note 5 can be told apart
            // in the result as "5|1|CORTE|1" and "5|2|CORTE|2".
            en(fuente, QString::fromUtf8(tabla), {{"Numero", n}, {"Linea", l}, {"Articulo", "CORTE"}, {"Cantidad", l}});
        };
        nota("Cabecera Albaranes de Venta", 5, false);
        linea("Lineas Albaranes de Venta", 5, 1);
        linea("Lineas Albaranes de Venta", 5, 2);
        nota("Cabecera Albaranes de Venta", 6, true);
        // Note 6 is invoiced and stays behind; its line is here to show that lines are left out
        // together with their header.
        linea("Lineas Albaranes de Venta", 6, 1);
        nota("Cabecera Albaranes de Venta", 7, false);
        nota("Cabecera Albaranes de Compra", 3, false);
        linea("Lineas Albaranes de Compra", 3, 1);
        en(fuente, "Recibos de Clientes", {{"Numero Recibo", 10}, {"Estado", "Pendiente"}, {"Importe", 25}});
        en(fuente, "Recibos de Clientes", {{"Numero Recibo", 11}, {"Estado", "Pagado"}, {"Importe", 30}});
        en(fuente, "Pagos a Empleados", {{"Numero Pago", 4}, {"Estado", "Pendiente"}, {"Importe", 9}});
        en(fuente, "Cobros de Notas de Venta", {{"Numero Cobro", 2}, {"Estado", "Pendiente"}, {"Importe", 40}});
        // The destination's own: sales note 1 with its line and a paid receipt 1.
        en(destino(), "Cabecera Albaranes de Venta", {{"Numero", 1}, {"Facturado", false}});
        en(destino(), "Lineas Albaranes de Venta", {{"Numero", 1}, {"Linea", 1}, {"Articulo", "TINTE"}});
        en(destino(), "Recibos de Clientes", {{"Numero Recibo", 1}, {"Estado", "Pagado"}, {"Importe", 15}});
        fuente.Close();
    }
    // Takes a picture of the destination as one text per table, used both to check what arrived
    // and to compare before and after when nothing may change. The proveedores table is read as a
    // count, so that an empty one shows "0".
    QStringList todo()
    {
        QStringList r;
        for (const char* sql :
             {"SELECT [Numero], [Facturado] FROM [Cabecera Albaranes de Venta] ORDER BY [Numero]",
              "SELECT [Numero], [Linea], [Articulo], [Cantidad] FROM [Lineas Albaranes de Venta] ORDER BY [Numero], [Linea]",
              "SELECT [Numero] FROM [Cabecera Albaranes de Compra]", "SELECT [Numero], [Linea] FROM [Lineas Albaranes de Compra]",
              "SELECT [Numero Recibo], [Estado], [Importe] FROM [Recibos de Clientes] ORDER BY 1",
              "SELECT [Numero Pago] FROM [Pagos a Empleados]", "SELECT [Numero Cobro] FROM [Cobros de Notas de Venta]",
              "SELECT Count(*) FROM [Pagos a Proveedores]"})
        {
            const QString texto = QString::fromUtf8(sql);
            // The six characters skipped are those of "FROM [", so the name starts right after the
            // bracket and ends at the next one, giving labels such as "Pagos a Empleados: 4". Each
            // query must therefore have its table, in brackets, straight after its first FROM.
            const qsizetype i = texto.indexOf(QStringLiteral("FROM [")) + 6;
            r << texto.mid(i, texto.indexOf(QLatin1Char(']'), i) - i) + QStringLiteral(": ") +
                     destinoFilas(texto).join(QStringLiteral("; "));
        }
        return r;
    }
};

// Items keep their source numbers. Note 7 has no lines and comes as a header alone, while invoiced
// note 6 and paid receipt 11 stay out.
TEST_F(Traspaso, AppendsThePendingItemsWholeBesideTheDestinationsOwn)
{
    EXPECT_EQ(TraspasarPendientes(origen, destino()), 9); // 3 notes, 3 lines, 3 receipts and payments
    EXPECT_EQ(todo(), QStringList({"Cabecera Albaranes de Venta: 1|false; 5|false; 7|false",
                                   "Lineas Albaranes de Venta: 1|1|TINTE|0; 5|1|CORTE|1; 5|2|CORTE|2",
                                   "Cabecera Albaranes de Compra: 3", "Lineas Albaranes de Compra: 3|1",
                                   "Recibos de Clientes: 1|Pagado|15; 10|Pendiente|25", "Pagos a Empleados: 4",
                                   "Cobros de Notas de Venta: 2", "Pagos a Proveedores: 0"}));
}

TEST_F(Traspaso, ANumberTheDestinationHoldsRefusesTheWholeAndListsThem)
{
    // The clash is on the number alone: these two rows are invoiced and paid, unlike the source's,
    // and still block the carry-over.
    en(destino(), "Cabecera Albaranes de Venta", {{"Numero", 5}, {"Facturado", true}});
    en(destino(), "Recibos de Clientes", {{"Numero Recibo", 10}, {"Estado", "Pagado"}, {"Importe", 1}});
    const QStringList antes = todo();
    try {
        TraspasarPendientes(origen, destino());
        ADD_FAILURE() << "numbers already held were carried";
    } catch (const ErrorNumerado& e) {
        EXPECT_EQ(e.numero(), dao::errClaveDuplicada);
        EXPECT_TRUE(e.descripcion().contains(QStringLiteral("Cabecera Albaranes de Venta: 5"))) << e.descripcion().toStdString();
        EXPECT_TRUE(e.descripcion().contains(QStringLiteral("Recibos de Clientes: 10")));
        // Employee payment 4 is free in the destination, so its table must not be listed; it is
        // not carried either, since the whole picture has to equal the one taken before.
        EXPECT_FALSE(e.descripcion().contains(QStringLiteral("Pagos a Empleados")));
    }
    EXPECT_EQ(todo(), antes);
}

TEST_F(Traspaso, ASourceWithNothingPendingWritesNothing)
{
    fuente = dao::Database::OpenDatabase(origen);
    // Going through the sections that the carry-over itself declares empties every table it
    // covers. A section without a lines table has that name empty, so it is tested before being
    // used in the SQL.
    for (const SeccionTraspaso& s : SeccionesTraspaso()) {
        fuente.Execute(QStringLiteral("DELETE FROM [%1]").arg(s.tabla));
        if (!s.lineas.isEmpty())
            fuente.Execute(QStringLiteral("DELETE FROM [%1]").arg(s.lineas));
    }
    fuente.Close();
    const QStringList antes = todo();
    EXPECT_EQ(TraspasarPendientes(origen, destino()), 0);
    EXPECT_EQ(todo(), antes);
}

} // namespace
