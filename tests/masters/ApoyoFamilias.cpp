/*
 * Builds families, articles and the sales and purchase documents that use them, for tests that
 * relate document lines to article families. SetUp prepares the open company after ConEmpresa;
 * segundaEmpresa and empresaSinTabla create further files only when called, the latter lacking one
 * table. Documents go through ConHistorialArticulos::Documento, so that fixture's line type is
 * shared. The clock and ModoBActivo are globals and are reset in TearDown.
 */
#include "ApoyoFamilias.h"

#include "core/ModGlobales.h"
#include "core/Reloj.h"
#include "schema/Esquema.h"

namespace pruebas {

namespace {

using Linea = ConHistorialArticulos::LineaDoc;

// Fixes the arguments that are the same for all documents here, leaving only the currency open,
// with 2 (euros) as the default.
void DocumentoFam(dao::Database& bd, const char* clase, int numero, const QDate& fecha, const std::vector<Linea>& l,
                  int moneda = 2)
{
    ConHistorialArticulos::Documento(bd, QString::fromUtf8(clase), numero, fecha, l, 0, false, moneda);
}

} // namespace

void ConFamilias::SetUp()
{
    ConEmpresa::SetUp();
    brv::FijarReloj(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
    brv::MonedaPrincipal = 2;
    brv::MonedaDual = false;
    brv::CambioMonedaSecundaria = 166.386;
    brv::NumDecimalesEuros = 2;
    brv::NumDecimalesCantidades = 2;
    // Set here and again in TearDown, so a test that switches it on does not affect the next one.
    brv::ModoBActivo = false;
    empresa->datosEmpresa({{QStringLiteral("Codigo"), 1}, {QStringLiteral("Nombre"), QStringLiteral("Primera")}});
    dao::Database& bd = empresa->bd();
    // Code 0 is a stored family here, so it cannot be taken to mean that there is no family.
    Familia(bd, 0, QStringLiteral("Varios"));
    Familia(bd, 5, QStringLiteral("Tintes"));
    Familia(bd, 7, QStringLiteral("Lacas"));
    ArticuloDe(bd, QStringLiteral("TINTE1"), 5);
    ArticuloDe(bd, QStringLiteral("TINTE2"), 5);
    ArticuloDe(bd, QStringLiteral("LACA"), 7);
    ArticuloDe(bd, QStringLiteral("EXTRA"), 7);
    // EXTRA's own record says family 7, and this row links it to 5 as well. A search that reads
    // only the article's Familia column would miss it under 5.
    Insertar(bd, QStringLiteral("Articulos por Familias"),
             {{QStringLiteral("Articulo"), QStringLiteral("EXTRA")}, {QStringLiteral("Familia"), 5}});
    const QString t1 = QStringLiteral("TINTE1"), t2 = QStringLiteral("TINTE2");
    // One invoice mixes three situations: TINTE1 is in family 5, LACA in 7, and GONE has no
    // article record, so no family can be found for it.
    DocumentoFam(bd, "Facturas de Venta", 1, QDate(2023, 11, 20),
                 {{t1, 2, 10, 10, 21}, {QStringLiteral("LACA"), 1, 50, 0, 21}, {QStringLiteral("GONE"), 5, 1, 0, 21}});
    // Dated after the fixed clock of 15-03-2024, so a period that ends today leaves it out.
    DocumentoFam(bd, "Facturas de Venta", 2, QDate(2024, 4, 2), {{t1, 1, 100, 0, 21}});
    DocumentoFam(bd, "Albaranes de Venta", 1, QDate(2023, 12, 5), {{t2, 1, 12.5, 0, 21}});
    DocumentoFam(bd, "Albaranes de Venta", 2, QDate(2023, 12, 6), {{t1, 0.004, 0, 0, 21}});
    DocumentoFam(bd, "Tickets de Venta", 1, QDate(2024, 1, 10), {{t1, 2, 12.10, 0, 21}, {QStringLiteral("EXTRA"), 1, 30, 0, 21}});
    DocumentoFam(bd, "Tickets de Venta", 2, QDate(2023, 10, 15), {{t2, 1, 24.20, 50, 21}});
    DocumentoFam(bd, "Facturas de Compra", 1, QDate(2024, 1, 2), {{t1, 10, 4, 5, 21}});
    DocumentoFam(bd, "Albaranes de Compra", 1, QDate(2024, 2, 20), {{t2, 4, 5, 0, 21}});
    DocumentoFam(bd, "Notas de Venta", 1, QDate(2024, 2, 29), {{t1, 1.5, 10, 0, 21}});
    DocumentoFam(bd, "Notas de Compra", 1, QDate(2024, 3, 1), {{t2, 3, 2, 0, 21}});
}

void ConFamilias::TearDown()
{
    brv::ModoBActivo = false;
    brv::FijarReloj(QDateTime());
    ConEmpresa::TearDown();
}

void ConFamilias::Familia(dao::Database& bd, int codigo, const QString& nombre)
{
    Insertar(bd, QStringLiteral("Familias"), {{QStringLiteral("Codigo"), codigo}, {QStringLiteral("Nombre"), nombre}});
}

void ConFamilias::ArticuloDe(dao::Database& bd, const QString& ref, int familia)
{
    Insertar(bd, QStringLiteral("Articulos"), {{QStringLiteral("Referencia"), ref},
                                               {QStringLiteral("Descripcion"), QStringLiteral("Artículo ") + ref},
                                               {QStringLiteral("Familia"), familia}});
}

// Family 5 and TINTE1 have the same keys as in the open company, so figures from both files can
// meet under one family. The note of 15-09-2023 is older than any document SetUp writes.
void ConFamilias::segundaEmpresa()
{
    CrearBaseDatos(QStringLiteral("02.MDB"), brv::esquema::TablasEmpresa());
    dao::Database otra = dao::Database::OpenDatabase(QStringLiteral("02.MDB"));
    Insertar(otra, QStringLiteral("Datos Empresa"),
             {{QStringLiteral("Codigo"), 2}, {QStringLiteral("Nombre"), QStringLiteral("Segunda")}});
    Familia(otra, 5, QStringLiteral("Tintes"));
    ArticuloDe(otra, QStringLiteral("TINTE1"), 5);
    DocumentoFam(otra, "Facturas de Venta", 1, QDate(2024, 3, 10), {{QStringLiteral("TINTE1"), 3, 10, 0, 21}});
    // In currency 1, pesetas: 1663.86 is 10 × 166.386, exactly 10 euros.
    DocumentoFam(otra, "Facturas de Venta", 2, QDate(2024, 3, 11), {{QStringLiteral("TINTE1"), 1, 1663.86, 0, 21}}, 1);
    DocumentoFam(otra, "Notas de Venta", 1, QDate(2023, 9, 15), {{QStringLiteral("TINTE1"), 1, 8, 0, 21}});
    otra.Close();
}

// Only the table with exactly this name is dropped; the rest of the schema stays. Code that goes
// through all kinds of document therefore meets one missing table in a company that otherwise
// opens normally and has family 5, but no documents.
void ConFamilias::empresaSinTabla()
{
    std::vector<dao::TableDef> tablas;
    for (dao::TableDef& t : brv::esquema::TablasEmpresa())
        if (t.Name != QLatin1String("Lineas Notas de Compra"))
            tablas.push_back(std::move(t));
    CrearBaseDatos(QStringLiteral("03.MDB"), tablas);
    dao::Database otra = dao::Database::OpenDatabase(QStringLiteral("03.MDB"));
    Insertar(otra, QStringLiteral("Datos Empresa"),
             {{QStringLiteral("Codigo"), 3}, {QStringLiteral("Nombre"), QStringLiteral("Tercera")}});
    Familia(otra, 5, QStringLiteral("Tintes"));
    otra.Close();
}

} // namespace pruebas
