#pragma once
// The rules of the public-sector e-invoice window that need no window: the
// Facturae columns of the invoice header it shows and writes, the entries
// of its tax-type list and the codes they stand for, the certificate
// list of the signing library as the window offers it, and the issuer's
// person type.

#include "platform/dao/Dao.h"

#include <QString>
#include <QStringList>

namespace brv {

// The Facturae columns of one sales invoice header, as the window shows
// them ("" for Null or for a header that does not exist).
struct CabeceraFace {
    bool existe = false;
    QString RazonSocial;
    QString ExpedienteFace;
    QString OperacionFace;
    QString EntidadPublica;
    QString OficinaContable;
    QString OrganoGestor;
    QString UnidadTramitadora;
    QString Organoproponente;

    // The invoice is for a public body: EntidadPublica reads as the number 1.
    bool paraEntidadPublica() const;
};

// Reads the header of the sales invoice with that internal number. A failed
// read is thrown.
CabeceraFace LeerCabeceraFace(dao::Database& bd, qint32 factura);

// The most characters a Facturae column of the header holds.
inline constexpr int kLargoCampoFace = 200;

// Writes the text into one of the window's header columns (ExpedienteFace,
// OperacionFace, EntidadPublica, OficinaContable, OrganoGestor,
// UnidadTramitadora, Organoproponente) of the invoice's row; a number
// without a row changes nothing. Any other column name, or a failed write,
// throws ErrorNumerado with the reason.
void GuardarCampoFactura(dao::Database& bd, qint32 factura, const QString& campo, const QString& valor);

// The entries of the tax-type list: five codes of the Facturae list, then
// "Personalizado" for a code typed by hand.
const QStringList& EntradasImpuesto();
inline constexpr int kImpuestoPersonalizado = 5;
// The code an entry writes, "01" to "05"; "" for "Personalizado".
QString CodigoEntradaImpuesto(int entrada);
// The entry a stored code selects: a whole number 1 to 5 its entry (so "3"
// and "03" select entry 2), anything else "Personalizado"; an empty code
// entry 0.
int EntradaDeCodigoImpuesto(const QString& codigo);

// The certificate names of the signing library's list ("a.pfx|b.p12|"),
// without the empty ones.
QStringList EntradasCertificados(const QString& lista);

// The issuer's person types, as face\Persona holds them and the windows list them.
inline const QString kPersonaFisica = QStringLiteral("Fisica");
inline const QString kPersonaJuridica = QStringLiteral("Juridica");

// The person type a tax number stands for: "Juridica" when it begins with
// the letter of a legal entity (A B C D E F G H J N P Q R S U V W),
// "Fisica" for any other (a DNI, a NIE, K L M, an empty one). Blanks,
// hyphens and dots are passed over, and so is the "ES" in front of an
// eleven-character Spanish number.
QString PersonaDeNif(const QString& nif);
// The issuer's person type in force: the one chosen (face\Persona), or,
// while none was chosen, the one the company's tax number stands for.
QString PersonaEmisor(const QString& elegida, const QString& nif);
// Whether the issuer is a natural person: the type in force is "Fisica"
// exactly (any other chosen text is a legal entity). The TicketBAI record,
// the LROE batch and the Facturae file all ask here.
bool EmisorPersonaFisica(const QString& elegida, const QString& nif);

// The company's tax number ("" when the company record has no row). A
// failed read is thrown.
QString NifEmpresa(dao::Database& bd);

} // namespace brv
