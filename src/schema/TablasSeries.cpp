// The legal invoice series: the table of series and, in the headers of
// tickets, sales invoices and rectifying sales invoices, the series, the
// number within it and the issued mark that a document receives once, when
// it is issued. A series names the kind it numbers in full ("Facturas
// Rectificativas de Venta" is the longest).
//
// A unique index over series and number in each of the three header tables
// guards the legal numbering: even a writer that skipped the numbering
// routine's transaction cannot store a number twice in one series. Headers
// not yet issued carry no number, and any number of them may share that.

#include "schema/Esquema.h"

namespace brv::esquema {

namespace {

const char* const kCabecerasEmitidas[] = {"Cabecera Tickets de Venta", "Cabecera Facturas de Venta",
                                          "Cabecera Facturas Rectificativas de Venta"};

} // namespace

std::vector<dao::TableDef> TablasSeries()
{
    return {Tabla(QStringLiteral("SeriesFacturacion"),
                  {Texto(QStringLiteral("SerieE"), 6), Texto(QStringLiteral("Descripcion"), 50),
                   Texto(QStringLiteral("Documento"), kAnchoDocumentoSerie), SiNo(QStringLiteral("Predeterminada"))},
                  {Clave(QStringLiteral("SerieEmision"), {QStringLiteral("SerieE")})})};
}

QString IndiceSerieNumeroEmision() { return QStringLiteral("SerieNumeroE"); }

void AnadirCamposEmision(std::vector<dao::TableDef>& tablas)
{
    for (dao::TableDef& t : tablas)
        for (const char* nombre : kCabecerasEmitidas)
            if (t.Name == QLatin1String(nombre)) {
                t.Fields.push_back(Texto(QStringLiteral("SerieE"), 6));
                t.Fields.push_back(Largo(QStringLiteral("NumeroE")));
                t.Fields.push_back(SiNo(QStringLiteral("Emitida")));
                t.Indexes.push_back(
                    Unico(IndiceSerieNumeroEmision(), {QStringLiteral("SerieE"), QStringLiteral("NumeroE")}));
            }
}

} // namespace brv::esquema
