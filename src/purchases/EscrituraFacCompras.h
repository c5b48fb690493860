#pragma once
// How the purchase invoice window writes and deletes its documents
// (purchase invoices and purchase notes), beside what the purchase document
// writer stores for every purchase kind (header, lines, stock, last, slot,
// average and sale prices: purchases/modDocCompras.h), each in the base's
// one transaction:
//
// - a new document gets the payments of its payment terms, on the
//   supplier's payment days and bank (modRecibosFormaPago.h with the
//   "Proveedores" party), each numbered inside the transaction; a payment
//   whose amount is no figure (NaN), infinite or past the bound of an
//   amount, or that has no due date, is refused naming it (DatoNoValido);
// - a document stored without a valid date ("La fecha de la factura no es
//   válida.") is refused, whoever calls the writer, with nothing written;
// - a stored one has them replaced while every one is still pending, and
//   kept as they are once one has been paid or remitted (the save says so
//   when they no longer match the document);
// - a stored document made from delivery notes is rewritten whole only
//   where the company allows it (Opciones\ModificarFacturasAlbaranes "Si");
//   otherwise only four header columns may change (GuardarCabeceraConAlbaranes);
// - deleting releases the delivery notes its reference lines name (unless
//   another document names them too) and deletes its payments, of this kind
//   and number alone, when the user asked.

#include "printing/modPreciosCompra.h"
#include "printing/modRecibosFormaPago.h"
#include "ui/EscrituraDocumento.h"

#include <QString>

#include <memory>
#include <optional>

namespace brv {

// What one save or deletion of the window hands to the writes, set by the
// window just before it writes, and what the writes tell back.
struct EstadoEscrituraFacCompras {
    // Saving: the payments of the payment terms and the columns they share.
    // The description is composed as the document is stored (a proposed
    // number may change in the transaction).
    RecibosFormaPago pagos;
    EmisionRecibos emision;
    QString fechaTexto; // the document date as the date field shows it
    // A stored document made from delivery notes may be rewritten whole;
    // unset: as the setting Opciones\ModificarFacturasAlbaranes says ("Si").
    std::optional<bool> modificarConAlbaranes;
    // Deleting: the payments go with the document.
    bool borrarPagos = false;

    // Told back by a save of a stored document whose payments were kept
    // (one was paid or remitted) and differ from the payment terms.
    bool pagosNoCoinciden = false;
    // Told back by a save: the payments were written anew.
    bool pagosEscritos = false;
};

// The writes of the kind with the window's state.
OpcionesEscrituraDocumento EscrituraFacCompras(const QString& clase, std::shared_ptr<EstadoEscrituraFacCompras> estado,
                                               const AjustesPreciosCompra& precios = AjustesPreciosCompraEmpresa());

// The payments' description: "Pago Factura nº 1200015 del 15-03-2012", a
// purchase note's "Pago Nota nº …"; the number with its seven digits (a
// rectifying invoice's, "Pago Factura nº 7 del …", as its plain digits),
// the date as the date field shows it.
QString DescripcionPagosFacCompras(const QString& clase, qint32 numero, const QString& fecha);

// "Imposible modificar una factura hecha a partir de albaranes."
QString TextoCompraConAlbaranes();
// The save's notice when kept payments no longer match the document.
QString TextoPagosNoCoinciden(const QString& clase);

// Whether a stored document of the kind may be rewritten whole: it names no
// delivery note, or the company allows it (`permitir`, else the setting).
// A failed read is thrown.
bool ReescrituraPermitida(dao::Database& bd, const QString& clase, qint32 numero, std::optional<bool> permitir);

// The header columns a stored document made from delivery notes still
// takes: the supplier's own number, the payment method, the carrier and the
// carriage ("D" due, "P" paid).
struct CabeceraConAlbaranes {
    QString suNumero;
    qint32 formaPago = 0;
    QString transportista;
    QString tipoPortes;
};
// Stores those four columns of stored document `numero` in one transaction;
// nothing else of it, nor stock, prices or payments, changes. A document
// that no longer exists is refused (3021); a text with a character no text
// may hold is refused as the whole save refuses it (DatoNoValido), and a
// text that does not fit its column is thrown, with nothing written.
void GuardarCabeceraConAlbaranes(dao::Database& bd, const QString& clase, qint32 numero,
                                 const CabeceraConAlbaranes& cabecera);

} // namespace brv
