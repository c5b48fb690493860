/*
 * Gives the list tests a company with fixed settings and takes them through the same steps as a
 * real list. A test stores documents, prepares a definition, chooses its entries, and builds a
 * result whose columns and titles it then reads as texts. The program's settings are globals, so
 * SetUp sets them for each test and TearDown clears the clock and the tax rates again. The
 * environment taken in SetUp is the one handed to every definition prepared here.
 */
#include "ApoyoListados.h"

#include "core/AjustesFormato.h"
#include "core/ModGlobales.h"
#include "core/Reloj.h"
#include "printing/modImportes.h"
#include "schema/ClasesDocumento.h"

#include <QProcess>

namespace pruebas {

void ConListados::SetUp()
{
    ConEmpresa::SetUp();
    brv::MonedaPrincipal = 2;
    brv::MonedaDual = false;
    brv::NumDecimalesEuros = 2;
    brv::NumDecimalesPesetas = 0;
    brv::NumDecimalesCantidades = 2;
    brv::NumDecimalesTotalDocumento = 2;
    // The two lists go by position: 4 % pairs with a surcharge of 0,5, 10 % with 1,4 and 21 % with
    // 5,2.
    brv::TiposIVA = {0, 4, 10, 21, 0};
    brv::TiposRecargo = {0, 0.5, 1.4, 5.2, 0};
    brv::ModoBActivo = false;
    brv::CodigoClienteTarjeta = 0;
    brv::FijarReloj(QDateTime(QDate(2024, 2, 29), QTime(10, 0)));
    // Taken last, so that anything it reads from the settings or the clock above is already the
    // test's own.
    entorno = brv::EntornoListado::Empresa();
}

void ConListados::TearDown()
{
    brv::FijarReloj({});
    brv::TiposIVA = {};
    brv::TiposRecargo = {};
    ConEmpresa::TearDown();
}

void ConListados::documento(const QString& clase, int numero, const QVariantMap& cabecera,
                            const std::vector<LineaPrueba>& lineas)
{
    QVariantMap c = cabecera;
    // `numero` wins over a "Numero" in the header values, since the lines below are tied to it;
    // the currency is filled in with 2 when the test gives none.
    c.insert(QStringLiteral("Numero"), numero);
    if (!c.contains(QStringLiteral("Moneda")))
        c.insert(QStringLiteral("Moneda"), 2);
    empresa->insertar(brv::CabeceraDocumento(clase), c);
    int linea = 1;
    for (const LineaPrueba& l : lineas) {
        // Lines are numbered from 1 in the order given, with no discount.
        QVariantMap v{{QStringLiteral("Numero"), numero},
                      {QStringLiteral("Linea"), linea++},
                      {QStringLiteral("Articulo"), QString::fromUtf8(l.articulo)},
                      {QStringLiteral("Cantidad"), l.cantidad},
                      {QStringLiteral("Precio"), l.precio},
                      {QStringLiteral("Descuento"), 0},
                      {QStringLiteral("IVA"), l.iva},
                      {QStringLiteral("RE"), l.re},
                      {QStringLiteral("Coste"), l.coste}};
        empresa->insertar(brv::LineaDocumento(clase), v);
    }
}

brv::DefinicionListado ConListados::preparar(const QString& tabla, const QString& tabla2, int modelo,
                                             const QString& fichero)
{
    return brv::prepara_listado(empresa->bd(), {tabla, tabla2, modelo, fichero}, entorno);
}

void ConListados::elegir(brv::DefinicionListado& d, const QStringList& nombres)
{
    // `elegidos` runs parallel to `catalogo`. Entries not named are switched off, and a name the
    // catalogue does not hold is passed over silently. The order of `nombres` has no effect.
    for (qsizetype i = 0; i < d.catalogo.size(); ++i)
        d.elegidos[size_t(i)] = nombres.contains(d.catalogo[i]);
}

brv::ResultadoListado ConListados::construir(const brv::DefinicionListado& d)
{
    const brv::ConsultaListado c = brv::ConsultaDeListado(d);
    // Reported without stopping, so the list is still built after a failed query.
    EXPECT_EQ(c.fallo, brv::FalloConsulta::Ninguno);
    brv::ResultadoListado r;
    brv::listado_en_pantalla(empresa->bd(), d, c, brv::AjustesImportesEmpresa(), brv::MedidorColumnas({}), r);
    return r;
}

QStringList ConListados::columna(const brv::ResultadoListado& r, const QString& titulo)
{
    // Found by its title; if two columns share it, the last one is read.
    int c = -1;
    for (size_t i = 0; i < r.columnas.size(); ++i)
        if (r.columnas[i].titulo == titulo)
            c = int(i);
    EXPECT_GE(c, 0) << titulo.toStdString();
    QStringList textos;
    for (size_t f = 0; f < r.filas.filas(); ++f)
        textos << r.filas.texto(f, c);
    return textos;
}

QStringList ConListados::titulos(const brv::ResultadoListado& r)
{
    QStringList t;
    for (const brv::ColumnaListado& c : r.columnas)
        t << c.titulo;
    return t;
}

QJsonDocument LeerConPython(const QString& orden, const QString& ruta)
{
    QProcess p;
    // The script's path comes from a macro that must be a string literal. Output that is not JSON
    // gives a null document, so the caller's checks on its content fail.
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(BRV_LEER_LISTADO), orden, ruta});
    EXPECT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(p.readAllStandardOutput());
}

} // namespace pruebas
