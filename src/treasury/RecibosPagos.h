#pragma once
// The six kinds of receipts and payments: one table each, of the same
// layout but for the key, the party and the document the instalment
// belongs to. A kind is held and passed as its Spanish name, which is at
// once its table and the caption of its window. Here are the words and
// columns of each kind, the bank data a party hands to its instalments,
// and the rules of the receipts window that need no widget.

#include "cash/ModIngresosGastos.h"
#include "platform/dao/Dao.h"

#include <QString>

#include <map>
#include <optional>
#include <vector>

namespace brv {

struct ClaseRecibosPagos {
    QString NombreDocumento;    // "Recibos de Clientes": the kind, its table and the window's caption
    QString CampoCodigo;        // "Numero Recibo"
    QString Sustantivo;         // "recibo", without the trailing blank of the words
    QString TablaTitular;       // "Clientes"
    QString CampoTitular;       // "Cliente": the party column and the word of its caption
    QString CampoNombreTitular; // "Razon Social"
    QString CampoDocumento;     // "Factura", or "Parte Trabajo" for employees
    QString EtiquetaDocumento;  // "Factura:" or "P.Trabajo:"
    bool banco = false;         // the norm 19 bank file ("banco", Ctrl+9): customer receipts
    bool claseFactura = false;  // the receipts of sales and of rectifying sales invoices share the table
    bool provinciaPaisBanco = true; // the party table has the bank's province and country

    // The kind as the cash closing sees its records (table, key, noun).
    ClaseMovimientoCaja movimiento() const;
};

// The six kinds, in the order of the main window's menu.
const std::vector<ClaseRecibosPagos>& ClasesRecibosPagos();
// The kind of that exact name; nullptr for any other.
const ClaseRecibosPagos* BuscarClaseRecibosPagos(const QString& nombre);

// The states of a receipt or payment, in the order of the window's combo.
inline const QString kEstadoPagado = QStringLiteral("Pagado");
inline const QString kEstadoPendiente = QStringLiteral("Pendiente");
inline const QString kEstadoRemesa = QStringLiteral("Remesa");
QStringList EstadosRecibo();

// The bank fields of a receipt, by the index of their field in the window,
// and the column of the party's table each is copied from.
inline constexpr int kCampoIban = 48;
struct CampoBancario {
    int indice;
    QString columna;
};
// Those a party of the kind hands over: bank name, address, postal code,
// town, province and country (where the party's table has them), entity,
// branch, control digits, account and the IBAN prefix.
std::vector<CampoBancario> CamposBancariosTitular(const ClaseRecibosPagos& clase);

// The bank data of the party with that code as the receipt's fields show
// them (index → text; the postal code in five digits); nothing when no
// party has the code. Errors reach the caller.
std::optional<std::map<int, QString>> DatosBancariosTitular(dao::Database& bd, const ClaseRecibosPagos& clase,
                                                            qint32 codigo);
// Whether writing `nuevos` over the fields would replace something typed:
// a field that holds text other than the one it would get.
bool SustituyeDatosTecleados(const std::map<int, QString>& actuales, const std::map<int, QString>& nuevos);

// A postal code as the window shows it: five digits with leading zeros
// for a number, the text as it stands otherwise, "" for none.
QString CodigoPostalMostrado(const QVariant& valor);

// The question before a party's bank data replaces what the receipt holds.
QString PreguntaSustituirBanco(const ClaseRecibosPagos& clase);

} // namespace brv
