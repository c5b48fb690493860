// The spreadsheet import without its window, over workbooks written by
// libxlsxwriter: per kind, a bad row changes nothing and is named; the
// overwrite choices Si, No and Preguntar (asked before anything is
// written); price-only on the articles there are; bar-code lines numbered
// after the article's last; keys that keep their zeros; blank rows and
// repeated keys; one transaction that a failing row rolls back whole; the
// values a record window refuses (NUL and control characters, numbers that
// are not finite or past the bound of an amount) refused by the import
// itself, naming row, column and field, with nothing written.

#include "ApoyoContabilidad.h"
#include "accounting/import/ImportarExternos.h"
#include "apoyo/LibroPrueba.h"
#include "core/ModGlobales.h"
#include "platform/Errores.h"

#include <QDir>

#include <limits>

#include <gtest/gtest.h>

using namespace brv;
using namespace brv::importacion;

namespace {

class Importar : public pruebas::ConEmpresa {
protected:
    void SetUp() override
    {
        ConEmpresa::SetUp();
        pruebas::TablaCodigosBarras(*empresa);
    }
    // Loads a sheet written from these rows (row 0 the column names).
    HojaOrigen hoja(const QList<QVariantList>& filas)
    {
        const QString ruta = empresa->ruta(QStringLiteral("libro%1.xlsx").arg(++libros));
        EXPECT_TRUE(pruebas::EscribirLibroPrueba(ruta, {{"Datos", filas}}));
        return CargarHojaOrigen(LibroOrigen(ruta), "Datos");
    }
    // Each sheet column assigned to the field of its own name.
    static OpcionesImportacion opciones(const QString& clase, const QStringList& campos,
                                        Sobreescritura modo = Sobreescritura::Si)
    {
        OpcionesImportacion o;
        o.clase = clase;
        for (const QString& c : campos)
            o.asignaciones.push_back({c, c});
        o.modo = modo;
        return o;
    }
    ResultadoImportacion importar(const HojaOrigen& h, const OpcionesImportacion& o)
    {
        return ImportarHoja(FicheroEmpresa, h, o);
    }
    void articulo(const QString& referencia, const QString& descripcion, double pvp1, double pvp2 = 0, double stock = 0)
    {
        empresa->insertar("Articulos", {{"Referencia", referencia}, {"Descripcion", descripcion}, {"PVP 1", pvp1},
                                        {"PVP 2", pvp2}, {"Stock", stock}});
    }
    QStringList articulos() { return empresa->filas("Articulos", {"Referencia", "Descripcion", "PVP 1", "PVP 2", "Stock"}); }
    int libros = 0;
};

TEST_F(Importar, LosArticulosNuevosSeGuardanConSusTiposYSusCodigosConCeros)
{
    const HojaOrigen h = hoja({{"Referencia", "Descripcion", "PVP 1", "Fecha Alta", "Familia", "Compuesto"},
                               {"007", QStringLiteral("Champú suave"), 12.5, QDate(2024, 3, 15), 3, true},
                               {},
                               {"0012", "Tinte", "8,40", QStringLiteral("01-02-2024"), "4", "No"}});
    const ResultadoImportacion r = importar(h, opciones("Articulos", {"Referencia", "Descripcion", "PVP 1", "Fecha Alta",
                                                                      "Familia", "Compuesto"}));
    EXPECT_TRUE(r.errores.empty()) << TextoErrores(r.errores).toStdString();
    EXPECT_EQ(r.importados, 2);
    EXPECT_EQ(r.vacias, 1) << "the blank row is passed over";
    EXPECT_EQ(empresa->filas("Articulos", {"Referencia", "Descripcion", "PVP 1", "Fecha Alta", "Familia", "Compuesto"}),
              (QStringList{QStringLiteral("0012|Tinte|8,4|01-02-2024|4|No"),
                           QStringLiteral("007|Champú suave|12,5|15-03-2024|3|Si")}));
}

TEST_F(Importar, UnaFilaMalaNoCambiaNadaYSeNombraEnCadaClase)
{
    articulo("007", "Viejo", 5);
    empresa->insertar("Clientes", {{"Codigo", 7}, {"Razon Social", "Ana"}});
    struct Caso {
        const char* clase;
        QList<QVariantList> filas;
        const char* tabla;
        QStringList antes; // the table's rows as they must stay
        int fila;
        const char* columna;
        const char* motivo;
    };
    const QString largo(41, QLatin1Char('x'));
    const Caso casos[] = {
        {"Articulos", {{"Referencia", "Descripcion", "PVP 1"}, {"007", "Nuevo", 9}, {"B1", "Bien", "doce"}},
         "Articulos", {"007|Viejo"}, 3, "PVP 1", "«doce» no es un número"},
        {"Clientes", {{"Codigo", "Razon Social"}, {8, "Luis"}, {7, largo}}, "Clientes", {"7|Ana"}, 3, "Razon Social",
         "tiene 41 caracteres y el campo admite 40"},
        {"Proveedores", {{"Codigo", "Razon Social", "Antiguedad"}, {3, "Cosméticos", "ayer"}}, "Proveedores", {}, 2,
         "Antiguedad", "«ayer» no es una fecha"},
        {"Familias", {{"Codigo", "Nombre"}, {1.5, "Color"}}, "Familias", {}, 2, "Codigo", "1,5 no es un número entero"},
        {"Articulos", {{"Referencia", "Descripcion"}, {"B1", "Uno"}, {"b1", "Otro"}}, "Articulos", {"007|Viejo"}, 3,
         "Referencia", "el código b1 ya está en la fila 2"},
    };
    for (const Caso& c : casos) {
        const HojaOrigen h = hoja(c.filas);
        QStringList campos = h.columnas;
        const ResultadoImportacion r = importar(h, opciones(c.clase, campos));
        ASSERT_EQ(r.errores.size(), 1u) << c.clase << " " << TextoErrores(r.errores).toStdString();
        EXPECT_EQ(r.errores[0].fila, c.fila) << c.clase;
        EXPECT_EQ(r.errores[0].columna, QString::fromUtf8(c.columna)) << c.clase;
        EXPECT_TRUE(r.errores[0].motivo.contains(QString::fromUtf8(c.motivo))) << r.errores[0].motivo.toStdString();
        EXPECT_EQ(r.importados, 0);
        const QStringList dos{campos.value(0), campos.value(1)};
        QStringList filas = empresa->filas(c.tabla, {dos[0], dos[1]});
        for (QString& f : filas)
            f = f.section(QLatin1Char('|'), 0, 1);
        EXPECT_EQ(filas, c.antes) << c.clase << ": nothing written";
    }
    EXPECT_EQ(TextoErrores({{3, "PVP 1", "«doce» no es un número"}, {4, "PVP 1", "«x» no es un número"}}, 1),
              "Fila 3, columna «PVP 1»: «doce» no es un número.\n... y 1 errores más.");
}

// A row with something in it but nothing in its key cell names no record:
// it is passed over, counted apart, and the rest of the sheet goes in; what
// its other cells hold is not looked at. A bad value in a row that has its
// key still refuses the whole sheet, naming that row.
TEST_F(Importar, UnaFilaSinCodigoSeSaltaYElRestoSeImporta)
{
    struct Caso {
        const char* clase;
        QList<QVariantList> filas;
        QStringList campos; // the table's fields read back
        QStringList despues;
    };
    const Caso casos[] = {
        {"Articulos",
         {{"Referencia", "Descripcion", "PVP 1"}, {"A1", "Uno", 3}, {QVariant(), "Sin código", "doce"}, {"A2", "Dos", 4}},
         {"Referencia", "Descripcion", "PVP 1"},
         {"A1|Uno|3", "A2|Dos|4"}},
        {"Clientes",
         {{"Codigo", "Razon Social"}, {QVariant(), "Sin código"}, {8, "Luis"}},
         {"Codigo", "Razon Social"},
         {"8|Luis"}},
        {"Articulos por Codigos de Barras",
         {{"Articulo", "Codigo Barras"}, {"007", 1}, {QVariant(), "12345"}, {"", "777"}},
         {"Articulo", "Codigo Barras"},
         {"007|1"}},
    };
    for (const Caso& c : casos) {
        const HojaOrigen h = hoja(c.filas);
        const ResultadoImportacion r = importar(h, opciones(c.clase, h.columnas));
        EXPECT_TRUE(r.errores.empty()) << c.clase << ": " << TextoErrores(r.errores).toStdString();
        EXPECT_EQ(r.importados, c.despues.size()) << c.clase;
        EXPECT_EQ(r.sinClave, c.filas.size() - 1 - c.despues.size()) << c.clase;
        EXPECT_EQ(empresa->filas(c.clase, c.campos), c.despues) << c.clase;
    }

    // A row without its key beside a row with a bad value: the bad one is
    // named and nothing goes in.
    const HojaOrigen h = hoja({{"Referencia", "PVP 1"}, {"B1", 5}, {QVariant(), 6}, {"B2", "siete"}});
    const ResultadoImportacion r = importar(h, opciones("Articulos", {"Referencia", "PVP 1"}));
    ASSERT_EQ(r.errores.size(), 1u) << TextoErrores(r.errores).toStdString();
    EXPECT_EQ(TextoErrores(r.errores), "Fila 4, columna «PVP 1»: «siete» no es un número.");
    EXPECT_EQ(r.importados, 0);
    EXPECT_EQ(empresa->filas("Articulos", {"Referencia"}), (QStringList{"A1", "A2"}));
}

TEST_F(Importar, SiNoYPreguntarDecidenLosQueYaEstan)
{
    struct Caso {
        Sobreescritura modo;
        std::vector<bool> respuestas; // Preguntar: for 007 and 008, in sheet order
        QStringList despues;
        int importados, existentes;
    };
    const Caso casos[] = {
        {Sobreescritura::Si, {}, {"007|Nuevo|9|0|10", "008|Nueva|4|0|0", "B1|Uno|1||"}, 3, 0},
        {Sobreescritura::No, {}, {"007|Viejo|5|0|10", "008|Vieja|3|0|0", "B1|Uno|1||"}, 1, 2},
        {Sobreescritura::Preguntar, {true, false}, {"007|Nuevo|9|0|10", "008|Vieja|3|0|0", "B1|Uno|1||"}, 2, 1},
    };
    for (const Caso& c : casos) {
        empresa->bd().Execute("DELETE * FROM [Articulos]");
        articulo("007", "Viejo", 5, 0, 10);
        articulo("008", "Vieja", 3);
        const HojaOrigen h = hoja({{"Referencia", "Descripcion", "PVP 1"}, {"B1", "Uno", 1}, {"007", "Nuevo", 9},
                                   {"008", "Nueva", 4}});
        OpcionesImportacion o = opciones("Articulos", {"Referencia", "Descripcion", "PVP 1"}, c.modo);
        QStringList preguntadas;
        size_t respuesta = 0;
        o.preguntar = [&](const QString& clave) {
            preguntadas << PreguntaSobreescribir(clave);
            // Every question comes before the first write.
            EXPECT_EQ(articulos().size(), 2) << "asked while writing";
            return respuesta < c.respuestas.size() && c.respuestas[respuesta++];
        };
        const ResultadoImportacion r = importar(h, o);
        EXPECT_EQ(articulos(), c.despues) << int(c.modo);
        EXPECT_EQ(r.importados, c.importados) << int(c.modo);
        EXPECT_EQ(r.existentes, c.existentes) << int(c.modo);
        if (c.modo == Sobreescritura::Preguntar)
            EXPECT_EQ(preguntadas, (QStringList{"El registro con código 007 ya existe.\n¿Lo desea sobreescribir?",
                                                "El registro con código 008 ya existe.\n¿Lo desea sobreescribir?"}));
        else
            EXPECT_TRUE(preguntadas.isEmpty());
    }
}

TEST_F(Importar, SoloPreciosCambiaLosPvpDeLosQueHayYCuentaLosQueNo)
{
    articulo("007", "Viejo", 5, 6, 10);
    const HojaOrigen h = hoja({{"Referencia", "Descripcion", "PVP 1", "Stock"}, {"007", "Otra", 7.25, 99},
                               {"999", "Nuevo", 1, 1}});
    OpcionesImportacion o = opciones("Articulos", {"Referencia", "Descripcion", "PVP 1", "Stock"});
    o.soloPrecios = true;
    const ResultadoImportacion r = importar(h, o);
    EXPECT_EQ(r.importados, 1);
    EXPECT_EQ(r.desconocidos, 1);
    EXPECT_EQ(articulos(), QStringList{"007|Viejo|7,25|6|10"});
    // Only articles take price-only: another kind writes every assigned field.
    empresa->insertar("Clientes", {{"Codigo", 7}, {"Razon Social", "Ana"}});
    OpcionesImportacion c = opciones("Clientes", {"Codigo", "Razon Social"});
    c.soloPrecios = true;
    EXPECT_EQ(importar(hoja({{"Codigo", "Razon Social"}, {7, "Ana María"}, {8, "Luis"}}), c).importados, 2);
    EXPECT_EQ(empresa->filas("Clientes", {"Codigo", "Razon Social"}), (QStringList{"7|Ana María", "8|Luis"}));
}

TEST_F(Importar, CadaCodigoDeBarrasEsUnaLineaNuevaDeSuArticulo)
{
    empresa->insertar("Articulos por Codigos de Barras", {{"Articulo", "007"}, {"Linea", 4}, {"Codigo Barras", "111"}});
    const HojaOrigen h = hoja({{"Articulo", "Codigo Barras", "Descripcion"},
                               {"007", 8412345678901.0, "Caja"},
                               {"B1", "0012345", "Suelto"},
                               {"007", "0000222", "Pack"}});
    const QStringList campos{"Articulo", "Codigo Barras", "Descripcion"};
    EXPECT_EQ(CamposAsignables(empresa->bd(), "Articulos por Codigos de Barras"),
              (QStringList{"Articulo", "Codigo Barras", "Descripcion", "Notas"}));
    EXPECT_EQ(CampoClave(empresa->bd(), "Articulos por Codigos de Barras"), "Articulo");
    ResultadoImportacion r = importar(h, opciones("Articulos por Codigos de Barras", campos));
    EXPECT_EQ(r.importados, 3);
    EXPECT_EQ(empresa->filas("Articulos por Codigos de Barras", {"Articulo", "Linea", "Codigo Barras", "Descripcion"}),
              (QStringList{"007|4|111|", "007|5|8412345678901|Caja", "007|6|0000222|Pack", "B1|1|0012345|Suelto"}));
    EXPECT_EQ(devolverLineaTalla("007", "Articulos por Codigos de Barras"), 7);
    EXPECT_EQ(devolverLineaTalla("NADA", "Articulos por Codigos de Barras"), 1);
    EXPECT_EQ(devolverLineaTalla("007", "No Existe"), 0);

    // "No" leaves the articles that have lines without new ones.
    r = importar(hoja({{"Articulo", "Codigo Barras"}, {"007", "333"}, {"C2", "444"}}),
                 opciones("Articulos por Codigos de Barras", {"Articulo", "Codigo Barras"}, Sobreescritura::No));
    EXPECT_EQ(r.importados, 1);
    EXPECT_EQ(empresa->filas("Articulos por Codigos de Barras", {"Articulo", "Linea"}).size(), 5);
}

TEST_F(Importar, UnaFilaQueNoSePuedeGuardarDeshaceTodaLaImportacion)
{
    // Two descriptions that a unique index of the table does not allow.
    dao::Index unico;
    unico.Name = "ART_DESC_UNICA";
    unico.Fields = {"Descripcion"};
    unico.Unique = true;
    empresa->bd().AppendIndex("Articulos", unico);
    const HojaOrigen h = hoja({{"Referencia", "Descripcion"}, {"A1", "Igual"}, {"A2", "Igual"}});
    try {
        importar(h, opciones("Articulos", {"Referencia", "Descripcion"}));
        ADD_FAILURE() << "the second row was stored";
    } catch (const ErrorNumerado& e) {
        EXPECT_TRUE(e.descripcion().startsWith("Fila 3: Articulos A2")) << e.descripcion().toStdString();
    }
    EXPECT_TRUE(articulos().isEmpty()) << "the first row went back with the rest";
}

TEST_F(Importar, SinColumnaDeClaveNoSeImporta)
{
    const HojaOrigen h = hoja({{"Codigo", "Descripcion"}, {"007", "Uno"}});
    OpcionesImportacion o = opciones("Articulos", {"Descripcion"});
    EXPECT_EQ(ColumnaDeClave(h, o, "Referencia"), -1);
    o.asignaciones.push_back({"Referencia", "Ref"}); // a column the sheet lacks
    EXPECT_EQ(ColumnaDeClave(h, o, "Referencia"), -1);
    EXPECT_THROW(importar(h, o), ErrorNumerado);
    o.asignaciones.back().columna = "Codigo";
    EXPECT_EQ(ColumnaDeClave(h, o, "Referencia"), 0);
    EXPECT_EQ(importar(h, o).importados, 1);
    EXPECT_EQ(articulos(), QStringList{"007|Uno|||"});

    // A sheet of column names alone is a run that stores nothing.
    const ResultadoImportacion r = importar(hoja({{"Codigo", "Descripcion"}}), o);
    EXPECT_TRUE(r.errores.empty());
    EXPECT_EQ(r.importados, 0);
    EXPECT_EQ(articulos(), QStringList{"007|Uno|||"});
}

// What a caller other than the window may hand the import: a sheet built in
// memory, each cell of the type given. Every bad value is refused by the
// import itself, naming its row, column and field, and nothing is stored;
// a memo keeps its tabs and line breaks.
TEST_F(Importar, LoQueLaFichaNoGuardaraSeRechazaNombrandoElCampo)
{
    articulo("007", "Viejo", 5);
    const auto texto = [](const QString& t) { return xlsx::Celda{xlsx::Celda::Tipo::Texto, t}; };
    const auto numero = [](double n) { return xlsx::Celda{xlsx::Celda::Tipo::Numero, n}; };
    const double infinito = std::numeric_limits<double>::infinity();
    struct Caso {
        const char* que;
        const char* columna;
        xlsx::Celda celda;
        const char* motivo; // empty: stored
    };
    const Caso casos[] = {
        {"a NUL in the description", "Descripcion", texto(QStringLiteral("Champú") + QChar(0) + QStringLiteral("suave")),
         "el campo «Descripcion» tiene un carácter que no se puede guardar"},
        {"a bell in the description", "Descripcion", texto(QStringLiteral("Tinte") + QChar(7)),
         "el campo «Descripcion» tiene un carácter que no se puede guardar"},
        {"a control character in the article code", "Referencia", texto(QStringLiteral("A") + QChar(1) + QStringLiteral("B")),
         "el campo «Referencia» tiene un carácter que no se puede guardar"},
        {"a tab in the description", "Descripcion", texto(QStringLiteral("Tinte\tnegro")),
         "el campo «Descripcion» tiene un carácter que no se puede guardar"},
        {"NaN as a price", "PVP 1", numero(std::nan("")), "«nan» no es un número"},
        {"+inf as a price", "PVP 1", numero(infinito), "«inf» no es un número"},
        {"-inf as a price", "PVP 1", numero(-infinito), "«-inf» no es un número"},
        {"a price of 10^12", "PVP 1", numero(1e12), "1000000000000 no cabe en el campo (de -1000000000 a 1000000000)"},
        {"a tab and a line break in a memo", "Observaciones", texto(QStringLiteral("Uno\tdos\ntres")), ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        const QString columna = QString::fromUtf8(c.columna);
        // Row 3 is the bad one; row 2 is good and goes back with it.
        std::vector<std::vector<xlsx::Celda>> filas{{texto("Referencia")}, {texto("B1")}, {texto("B2")}};
        if (columna != QLatin1String("Referencia")) {
            filas[0].push_back(texto(columna));
            filas[1].push_back(columna == QLatin1String("PVP 1") ? numero(1) : texto("Bien"));
        }
        filas[2].resize(filas[0].size());
        filas[2].back() = c.celda;
        HojaOrigen h;
        h.celdas = xlsx::CeldasHoja::DeFilas(filas);
        for (const auto& f : filas[0])
            h.columnas << f.valor.toString();
        const ResultadoImportacion r = importar(h, opciones("Articulos", h.columnas));
        if (!*c.motivo) {
            EXPECT_TRUE(r.errores.empty()) << TextoErrores(r.errores).toStdString();
            EXPECT_TRUE(empresa->filas("Articulos", {"Referencia", columna}).contains("B2|" + c.celda.valor.toString()));
            empresa->bd().Execute("DELETE * FROM [Articulos] WHERE [Referencia] LIKE 'B*'");
            continue;
        }
        ASSERT_EQ(r.errores.size(), 1u) << TextoErrores(r.errores).toStdString();
        EXPECT_EQ(r.errores[0].fila, 3);
        EXPECT_EQ(r.errores[0].columna, columna);
        EXPECT_EQ(r.errores[0].motivo, QString::fromUtf8(c.motivo));
        EXPECT_EQ(r.importados, 0);
        EXPECT_EQ(empresa->filas("Articulos", {"Referencia", "Descripcion"}), QStringList{"007|Viejo"}) << "nothing written";
    }
}

} // namespace
