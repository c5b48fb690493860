#pragma once
// The daily, monthly and annual sales summary of one date: for each sales
// kind (quotes, orders, delivery notes, invoices, tickets, and sales notes,
// so that every sale is in it) the number of documents, their amount with
// VAT and surcharge less retention, their taxable bases and, for the kinds
// that carry costs, costs, profit and profit percentage; each for the day,
// its month and its year, decided from the documents' real dates.
//
// A kind is read in one query: its headers of the year joined to their
// lines. Sums are kept in double precision. A delivery-note reference line
// (an "ALBARA…" article with a base of 0) adds the lines of the delivery
// note it names, under the prompt-payment discount of the document that
// holds it, unless the reference lines are to count as ordinary lines.
// A failed read is thrown: the caller shows it and keeps no figures.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

namespace dao {
class Database;
}

namespace brv {

enum PeriodoParte { kDia, kMes, kAnyo };

struct CifrasPeriodo {
    long cantidad = 0;      // documents
    double cantidades = 0;  // amount with VAT and surcharge, less retention
    double bases = 0;       // taxable bases
    double costes = 0;
    double beneficios() const { return bases - costes; }
};

struct CifrasClaseParte {
    QString clase;  // "Facturas de Venta"
    QString titulo; // "Facturas"
    bool conCostes = false;
    std::array<CifrasPeriodo, 3> periodos{};
};

// The kinds in the order they are computed, shown and printed.
std::vector<CifrasClaseParte> ClasesParteDiario();

struct ImportesAlbaran {
    double Base = 0;
    double Total = 0;
    double Coste = 0;
};

// The lines of the delivery note that a reference text names ("ALBARAN"
// and "ALBARA" taken out, the rest a whole number), under the discount
// given; zeros when the rest is no whole number or names no note.
ImportesAlbaran CalcularImportesAlbaran(dao::Database& bd, const QString& articulo, double descuentoPP);

using AvanceParte = std::function<void(int clase, int porcentaje)>;

std::vector<CifrasClaseParte> CalcularParteDiario(dao::Database& bd, const QDate& fecha, bool omitirAlbaranes,
                                                  const AvanceParte& avance = {});

// "###,###,##0.00" with the program's separators, "%" after it when asked.
QString formato(double valor, bool porcentaje);
// The profit percentage of a period; empty when its bases are 0.
QString PorcentajeBeneficio(const CifrasPeriodo& p);

// The texts a kind's boxes show, per period: Cantidad, Cantidades, Bases
// Imponibles, and with costs Costes, Beneficios and % Ben. ("" without).
std::array<QString, 6> TextosPeriodo(const CifrasClaseParte& c, PeriodoParte periodo);

// The print copy: the heading row, then per kind its title row and its
// rows "Dia:", "Mes:" and "Año:"; seven columns.
QList<QStringList> CargarRejillaParte(const std::vector<CifrasClaseParte>& clases);

} // namespace brv
