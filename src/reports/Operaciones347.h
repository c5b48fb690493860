#pragma once
// The annual listing of large operations with third parties: for one
// calendar year, every customer (from the sales side) or supplier (from the
// purchase side) whose operations in the year reach a minimum amount, with
// name, tax identifier, yearly amount and the amount of each quarter.
//
// A party's amount is the sum of the totals (VAT and equivalence surcharge
// included, in the main currency) of its invoices, its rectifying invoices
// and its notes of the year, each document in the quarter of its own date.
// A rectifying invoice's total carries its own sign (a return is typed with
// negative quantities), so adding it nets the invoices. The totals are those
// of the one totals engine, read in one pass per kind.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace dao {
class Database;
}

namespace brv {

struct AjustesImportes;

struct FilaOperaciones {
    QString codigo; // the party code as shown ("" for documents without one)
    QString razonSocial;
    QString nif;
    double total = 0;
    std::array<double, 4> trimestres{};
};

struct EntradasOperaciones {
    QString tipo;        // "Cliente" or "Proveedor"
    QString CompraVenta; // "Venta" or "Compra"
    int anyo = 0;
    double minimo = 0;
};

// The minimum the window opens with.
inline const QString kMinimoOperaciones = QStringLiteral("3.005,06");

// The quarter (1 to 4) of a date.
int Trimestre(const QDate& fecha);

// A party's amount in a period, both days included (typed dates in place of
// a text of two date literals), from its invoices
// (DevolverImporteTrimestral), its rectifying invoices (…Rec) or its notes
// (…Notas). A failed read is thrown.
double DevolverImporteTrimestral(dao::Database& bd, const AjustesImportes& ajustes, const EntradasOperaciones& e,
                                 const QString& iCliente, const QDate& desde, const QDate& hasta);
double DevolverImporteTrimestralRec(dao::Database& bd, const AjustesImportes& ajustes, const EntradasOperaciones& e,
                                    const QString& iCliente, const QDate& desde, const QDate& hasta);
double DevolverImporteTrimestralNotas(dao::Database& bd, const AjustesImportes& ajustes,
                                      const EntradasOperaciones& e, const QString& iCliente, const QDate& desde,
                                      const QDate& hasta);

using AvanceOperaciones = std::function<void(int porcentaje)>;

// The listed parties in code order: those whose yearly amount, rounded to
// the main currency's decimals, is not below the minimum. A failed read is
// thrown.
std::vector<FilaOperaciones> CalcularListadoOperaciones(dao::Database& bd, const AjustesImportes& ajustes,
                                                        const EntradasOperaciones& e,
                                                        const AvanceOperaciones& avance = {});

// The grid: the title row ("ID " + tipo, "Razón Social", "NIF/CIF",
// "Total", the four quarters), then one row per party, amounts in the main
// currency.
QList<QStringList> RejillaOperaciones(const QString& tipo, const std::vector<FilaOperaciones>& filas,
                                      const AjustesImportes& ajustes);

// The export file of one side: customers and suppliers never share one.
QString NombreFicheroOperaciones(const QString& tipo, const QString& extension);

} // namespace brv
