// Custom list files: the definition written as the INI file, read back by
// Python's configparser and reapplied; a save replacing the file whole; the
// exact "SI"; and the files refused for a name the list does not offer.

#include "ApoyoListados.h"

#include "apoyo/Entorno.h"
#include "reports/lists/FicheroPersonalizado.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>

using namespace brv;

namespace {

// Takes a listing definition through its INI file in both directions. guarda_fichero_personalizado
// writes a DefinicionListado to ruta(); a test then checks the raw bytes with leer, or hands the
// path to preparar as its last argument, which builds a new definition from the file. Texts
// written by hand with escribir take the same reading path, and a refused file comes back as
// FicheroListadoRechazado. The files live in the fixture's carpeta, so two saves to ruta() within
// one test meet the same file.
class FicheroListado : public pruebas::ConListados {
protected:
    QString ruta(const QString& nombre = QStringLiteral("lista.ini")) const { return carpeta.ruta(nombre); }
    static QByteArray leer(const QString& ruta)
    {
        // A file that cannot be opened gives an empty array, so a save that wrote nothing shows up
        // as a failed comparison in the caller.
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void escribir(const QString& ruta, const QByteArray& texto)
    {
        QFile f(ruta);
        // ASSERT_TRUE needs a function returning void and leaves only this helper, not the test
        // that called it. The QFile closes as it goes out of scope, so the text is on disk before
        // preparar opens the path.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto);
    }
    // The article list of the example: two table fields and a calculated
    // one, a range on the reference, the company heading.
    DefinicionListado ejemplo()
    {
        DefinicionListado d = preparar(QStringLiteral("Articulos"));
        elegir(d, {QStringLiteral("Referencia"), QStringLiteral("Descripcion"), QStringLiteral("Stock Vendido")});
        // The values are activa, campo, desde, hasta and longitud, in that order.
        d.filas[0] = {true, QStringLiteral("Referencia"), QStringLiteral("A000"), QStringLiteral("A999"), 25};
        d.orden = QStringLiteral("Descripcion");
        d.cabecera = true;
        return d;
    }
    pruebas::CarpetaTemporal carpeta;
};

TEST_F(FicheroListado, TheExampleIsWrittenLineByLineReadByConfigparserAndReapplied)
{
    guarda_fichero_personalizado(ruta(), ejemplo());
    // The comparison is byte for byte: CRLF line ends, the order of the sections, and Tabla2
    // present though empty. What is off leaves no key at all: no Sumas, and no CampoSeleccion1 for
    // the unticked second row. The length 25 is not written either.
    EXPECT_EQ(leer(ruta()), QByteArray("[Fichero]\r\nTabla=Articulos\r\nTabla2=\r\n"
                                       "[Campos]\r\nReferencia=SI\r\nDescripcion=SI\r\nStock Vendido=SI\r\n"
                                       "[Seleccion]\r\nCampoSeleccion0=Referencia\r\nDesde0=A000\r\nHasta0=A999\r\n"
                                       "[Opciones]\r\nOrden=Descripcion\r\nCabecera=SI\r\n"));

    const QJsonObject python = pruebas::LeerConPython(QStringLiteral("ini"), ruta()).object();
    // QJsonObject returns its keys sorted, so this proves which sections exist but not their
    // order. Inside a section the keys come as an array of pairs, where order does count.
    EXPECT_EQ(python.keys(), QStringList({"Campos", "Fichero", "Opciones", "Seleccion"}));
    EXPECT_EQ(python.value("Fichero").toArray(),
              QJsonArray({QJsonArray({"Tabla", "Articulos"}), QJsonArray({"Tabla2", ""})}));
    EXPECT_EQ(python.value("Campos").toArray(),
              QJsonArray({QJsonArray({"Referencia", "SI"}), QJsonArray({"Descripcion", "SI"}),
                          QJsonArray({"Stock Vendido", "SI"})}));
    EXPECT_EQ(python.value("Opciones").toArray(),
              QJsonArray({QJsonArray({"Orden", "Descripcion"}), QJsonArray({"Cabecera", "SI"})}));

    // Opened from the file alone, the window holds the same list.
    const DefinicionListado d = preparar(QString(), QString(), 0, ruta());
    EXPECT_EQ(d.tabla, QStringLiteral("Articulos"));
    EXPECT_EQ(d.elegidosEnOrden(), QStringList({"Referencia", "Descripcion", "Stock Vendido"}));
    EXPECT_TRUE(d.filas[0].activa);
    EXPECT_EQ(d.filas[0].campo, QStringLiteral("Referencia"));
    EXPECT_EQ(d.filas[0].desde, QStringLiteral("A000"));
    EXPECT_EQ(d.filas[0].hasta, QStringLiteral("A999"));
    EXPECT_EQ(d.filas[0].longitud, 25); // the reference's declared size
    // The file has no CampoSeleccion1, and a row without its key stays unticked.
    EXPECT_FALSE(d.filas[1].activa);
    EXPECT_EQ(d.orden, QStringLiteral("Descripcion"));
    EXPECT_TRUE(d.cabecera);
    EXPECT_FALSE(d.sumas);
    // The caption is not in the file; it is worked out again from the table.
    EXPECT_EQ(d.caption, QStringLiteral("Listado de Articulos"));
}

TEST_F(FicheroListado, AnEmptyListKeepsItsTablesAndItsOrderOnly)
{
    guarda_fichero_personalizado(ruta(), preparar(QStringLiteral("Clientes")));
    // Sections with nothing to say are left out together with their headings. Orden=Codigo comes
    // from preparar, since the test sets no order.
    EXPECT_EQ(leer(ruta()), QByteArray("[Fichero]\r\nTabla=Clientes\r\nTabla2=\r\n[Opciones]\r\nOrden=Codigo\r\n"));
}

TEST_F(FicheroListado, ATickedRowWithEmptyBoundsKeepsBothKeysEmpty)
{
    DefinicionListado d = preparar(QStringLiteral("Cabecera Facturas de Venta"), QStringLiteral("Facturas de Venta"));
    // Only the fourth row is ticked, to show that a row keeps its own index in the key names
    // (CampoSeleccion3) and is not renumbered from 0.
    d.filas[3] = {true, QStringLiteral("Total"), QString(), QString(), 9};
    guarda_fichero_personalizado(ruta(), d);
    EXPECT_TRUE(leer(ruta()).contains("[Seleccion]\r\nCampoSeleccion3=Total\r\nDesde3=\r\nHasta3=\r\n"));
    const DefinicionListado otra = preparar(QString(), QString(), 0, ruta());
    EXPECT_EQ(otra.tabla2, QStringLiteral("Facturas de Venta"));
    // The file holds no separate tick: naming the field in CampoSeleccion3 is what ticks the row,
    // even with both bounds empty.
    EXPECT_TRUE(otra.filas[3].activa);
    EXPECT_EQ(otra.filas[3].campo, QStringLiteral("Total"));
    EXPECT_TRUE(otra.filas[3].desde.isEmpty());
    EXPECT_TRUE(otra.filas[3].hasta.isEmpty());
}

TEST_F(FicheroListado, ASaveReplacesTheFileWhole)
{
    DefinicionListado d = ejemplo();
    d.dual = true;
    d.filas[2] = {true, QStringLiteral("Familia"), QStringLiteral("1"), QStringLiteral("5"), 9};
    guarda_fichero_personalizado(ruta(), d);
    // elegir replaces the earlier choice, so of the three fields only Referencia remains for the
    // second save.
    elegir(d, {QStringLiteral("Referencia")});
    d.dual = false;
    d.filas[2].activa = false;
    guarda_fichero_personalizado(ruta(), d);
    const QByteArray texto = leer(ruta());
    // These are keys that only the first save had reason to write; a save that merged into the old
    // file would leave them behind. The =SI matters for Descripcion, whose bare name may still
    // stand as the value of Orden.
    for (const char* ausente : {"Descripcion=SI", "Stock Vendido=SI", "Dual", "CampoSeleccion2", "Desde2"})
        EXPECT_FALSE(texto.contains(ausente)) << ausente;
    EXPECT_TRUE(texto.contains("[Campos]\r\nReferencia=SI\r\n[Seleccion]"));
}

TEST_F(FicheroListado, OnlyAnUppercaseSiSelectsOrTicks)
{
    // The three spellings SI, Si and si are tried on both fields and options. The file also omits
    // Tabla2, which is accepted.
    escribir(ruta(), "[Fichero]\r\nTabla=Clientes\r\n[Campos]\r\nCodigo=SI\r\nRazon Social=Si\r\nPoblacion=si\r\n"
                     "[Opciones]\r\nSumas=Si\r\nAsociados=SI\r\nDual=si\r\n");
    const DefinicionListado d = preparar(QString(), QString(), 0, ruta());
    EXPECT_EQ(d.elegidosEnOrden(), QStringList({"Codigo"}));
    EXPECT_FALSE(d.sumas);
    EXPECT_TRUE(d.asociados);
    EXPECT_FALSE(d.dual);
}

TEST_F(FicheroListado, NamesTheListDoesNotOfferRefuseTheFile)
{
    // Each case pairs a file's text with what the refusal must quote. Between them they cover the
    // main table, a missing table, a second table that does not go with the first, a chosen field,
    // a selection row and the order. In the fifth case a good field comes before the bad one, and
    // the file is still refused.
    const struct {
        const char* contenido;
        const char* nombrado;
    } casos[] = {
        {"[Fichero]\r\nTabla=Clientes] ; DROP\r\n", "«Clientes] ; DROP»"},
        {"[Fichero]\r\nTabla=Usuarios\r\n", "«Usuarios»"},
        {"[Fichero]\r\nTabla2=Clientes\r\n", "no dice qué tabla"},
        {"[Fichero]\r\nTabla=Clientes\r\nTabla2=Facturas de Venta\r\n", "«Facturas de Venta»"},
        {"[Fichero]\r\nTabla=Clientes\r\n[Campos]\r\nCodigo=SI\r\nCodigo] FROM [Usuarios=SI\r\n",
         "«Codigo] FROM [Usuarios»"},
        {"[Fichero]\r\nTabla=Clientes\r\n[Seleccion]\r\nCampoSeleccion0=Saldo Actual\r\n", "«Saldo Actual»"},
        {"[Fichero]\r\nTabla=Clientes\r\n[Seleccion]\r\nCampoSeleccion3=Poblacion\r\n", "«Poblacion»"},
        {"[Fichero]\r\nTabla=Clientes\r\n[Opciones]\r\nOrden=[Codigo]; DELETE FROM [Clientes]\r\n",
         "«[Codigo]; DELETE FROM [Clientes]»"},
        {"[Fichero]\r\nTabla=Clientes\r\n[Opciones]\r\nOrden=Saldo Actual\r\n", "«Saldo Actual»"},
    };
    // One known row, so that a text run as SQL would show at the end as a lost or changed
    // customer.
    empresa->insertar(QStringLiteral("Clientes"), {{"Codigo", 1}, {"Razon Social", "Ana"}});
    const QStringList tablasAntes = [&] {
        QStringList t;
        for (const dao::TableDef& d : empresa->bd().TableDefs())
            t << d.Name;
        return t;
    }();
    for (const auto& c : casos) {
        escribir(ruta(), c.contenido);
        try {
            // The table passed here is valid, yet it does not serve as a fallback: a bad file
            // throws all the same.
            preparar(QStringLiteral("Articulos"), QString(), 0, ruta());
            // ADD_FAILURE records the failure without leaving the test, so the remaining cases
            // still run.
            ADD_FAILURE() << "accepted: " << c.contenido;
        } catch (const FicheroListadoRechazado& e) {
            // The quoted names contain « and », several bytes each in UTF-8, hence fromUtf8.
            EXPECT_TRUE(e.mensaje().contains(QString::fromUtf8(c.nombrado))) << e.mensaje().toStdString();
            EXPECT_TRUE(e.mensaje().contains(ruta())) << e.mensaje().toStdString();
        }
    }
    // Nothing of any file reached the database.
    QStringList tablasDespues;
    for (const dao::TableDef& d : empresa->bd().TableDefs())
        tablasDespues << d.Name;
    EXPECT_EQ(tablasDespues, tablasAntes);
    EXPECT_EQ(empresa->filas(QStringLiteral("Clientes"), {QStringLiteral("Codigo"), QStringLiteral("Razon Social")}),
              QStringList{QStringLiteral("1|Ana")});
}

TEST_F(FicheroListado, AMissingFileIsRefusedNamingIt)
{
    try {
        // This name is never written in carpeta, so the path points at nothing.
        preparar(QString(), QString(), 0, ruta(QStringLiteral("no esta.ini")));
        FAIL() << "no refusal";
    } catch (const FicheroListadoRechazado& e) {
        EXPECT_TRUE(e.mensaje().contains(QStringLiteral("no esta.ini")));
    }
}

TEST_F(FicheroListado, AFileAndAModelTogetherApplyTheFileFirst)
{
    escribir(ruta(), "[Fichero]\r\nTabla=Clientes\r\n[Campos]\r\nNIF=SI\r\n[Opciones]\r\nOrden=Poblacion\r\n");
    // Model 8205 is applied over the file's definition: NIF survives from the file, while the
    // caption and the order are the model's. Were the file applied last, the order would be
    // Poblacion.
    const DefinicionListado d = preparar(QString(), QString(), 8205, ruta());
    EXPECT_EQ(d.caption, QStringLiteral("Clientes por Forma de Pago"));
    EXPECT_TRUE(d.elegidosEnOrden().contains(QStringLiteral("NIF")));
    EXPECT_TRUE(d.elegidosEnOrden().contains(QStringLiteral("Forma de Pago")));
    EXPECT_EQ(d.orden, QStringLiteral("Forma de Pago"));
}

TEST_F(FicheroListado, ProposedFileNames)
{
    EXPECT_EQ(NombrePropuestoListado(preparar(QStringLiteral("Clientes")), QStringLiteral(".ini")),
              QStringLiteral("Listado de Clientes.ini"));
    // With two tables the name is taken from the second, the documents themselves, and not from
    // the header table.
    EXPECT_EQ(NombrePropuestoListado(
                  preparar(QStringLiteral("Cabecera Facturas de Venta"), QStringLiteral("Facturas de Venta")),
                  QStringLiteral(".ini")),
              QStringLiteral("Listado de Facturas de Venta.ini"));
}

} // namespace
