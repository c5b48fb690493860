/*
 * Narrows the sales invoice window to the single kind kRectificativasVenta and adds the controls
 * that name the rectified invoice and the reason. The hooks that build, read, clear and leave
 * fields run the parent's version first and then add their own part. The label beside field
 * kRectifica has two sources: the values kept with the document when a record is read, and a fresh
 * database read when the user leaves the field. The label exists only if that field is a
 * QLineEdit, so callers of ponerFacturaRectificada check it for null first.
 */
#include "sales/ventanas/frmFacRectificativasVentas.h"

#include "compliance/v10.h"
#include "core/ModClaves.h"
#include "core/modErrores.h"
#include "core/modFormatos.h"
#include "core/ventanas/AyudasFormulario.h"
#include "printing/modLineasAlbaran.h"
#include "schema/ClasesDocumento.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTreeWidget>

namespace brv {

frmFacRectificativasVentas::frmFacRectificativasVentas(QWidget* padre) : frmFacVentas(padre)
{
    setObjectName(QStringLiteral("frmFacRectificativasVentas"));
    NombreDocumento = kRectificativasVenta;
}

DescripcionDocumento frmFacRectificativasVentas::descripcion(const QString&)
{
    // The window is of one kind only, whatever an opener handed it.
    NombreDocumento = kRectificativasVenta;
    // The invoice window's writes: its receipts under its own kind, the
    // delete that releases what it invoiced of its own kind.
    return frmFacVentas::descripcion(NombreDocumento);
}

void frmFacRectificativasVentas::crearControles()
{
    frmFacVentas::crearControles();
    // No public-sector e-invoice.
    cmdSend->hide();
    // The invoice it rectifies: its number, and beside it its legal number and date.
    if (auto* numero = qobject_cast<QLineEdit*>(bdCampo[kRectifica])) {
        // Keeps the field narrow, because the label shares its grid cell.
        numero->setMaximumWidth(80);
        numero->setToolTip(QStringLiteral("Número de la factura de venta que se rectifica"));
        etiFacturaRectificada = new QLabel(this);
        etiFacturaRectificada->setObjectName(QStringLiteral("etiFacturaRectificada"));
        etiFacturaRectificada->setFrameShape(QFrame::StyledPanel);
        etiFacturaRectificada->setMinimumWidth(120);
        ponerJunto(numero, {etiFacturaRectificada});
    }
    comMotivo = lista(QStringLiteral("comMotivo"));
    // The list may be missing, in which case no tips are set.
    if (comMotivo) {
        const QStringList leyes = {
            QStringLiteral("Error fundado en derecho, o base imponible modificada (art. 80 Uno, Dos y Seis de la "
                           "Norma Foral del IVA)"),
            QStringLiteral("Cliente en concurso de acreedores (art. 80 Tres de la Norma Foral del IVA)"),
            QStringLiteral("Crédito total o parcialmente incobrable (art. 80 Cuatro de la Norma Foral del IVA)"),
            QStringLiteral("Resto de causas"), QString()};
        // Tips are matched to reasons by position, so leyes must keep the order of the combo's
        // entries. The double bound copes with a list of another length, and a fifth entry gets an
        // empty tip.
        for (int i = 0; i < comMotivo->count() && i < leyes.size(); ++i)
            comMotivo->setItemData(i, leyes[i], Qt::ToolTipRole);
    }
}

void frmFacRectificativasVentas::leerExtra(const dao::Recordset& rs)
{
    // The parent fills the legal number, the tickets and the receipts before the rectified invoice
    // is dealt with.
    frmFacVentas::leerExtra(rs);
    // No invoice named: the field stays empty, not "0".
    if (cabecera().valor(kColFacturaRectificada).toInt() == 0)
        fijarTextoCampo(kRectifica, QString());
    if (!etiFacturaRectificada)
        return;
    // As it was kept with the document.
    const QString serie = cabecera().valor(kColSerieFacturaRectificada).toString();
    const qint32 numero = cabecera().valor(kColNumeroEFacturaRectificada).toInt();
    // An empty series counts as no rectified invoice on record and clears the label, whatever the
    // number and date hold.
    ponerFacturaRectificada(serie.isEmpty() ? QString()
                                            : TextoFacturaRectificada(serie, numero,
                                                                      cabecera().valor(kColFechaFacturaRectificada)));
}

void frmFacRectificativasVentas::ponerFacturaRectificada(const QString& texto)
{
    // The whole text is there to read however narrow the label is.
    etiFacturaRectificada->setText(texto);
    etiFacturaRectificada->setToolTip(texto);
}

void frmFacRectificativasVentas::limpiarExtra()
{
    frmFacVentas::limpiarExtra();
    if (etiFacturaRectificada)
        ponerFacturaRectificada(QString());
}

void frmFacRectificativasVentas::alSalirCampo(int indice)
{
    frmFacVentas::alSalirCampo(indice);
    // Only leaving this field looks the invoice up; the label does not follow each keystroke.
    if (indice == kRectifica)
        mostrarFacturaRectificada();
}

void frmFacRectificativasVentas::mostrarFacturaRectificada()
{
    if (!etiFacturaRectificada)
        return;
    // Works from the typed text, saved or not, while leerExtra uses the values stored with the
    // document.
    const qint32 factura = ConvertirTextoALong(textoCampo(kRectifica));
    if (factura == 0) {
        ponerFacturaRectificada(QString());
        return;
    }
    try {
        const FacturaRectificada f = LeerFacturaRectificada(bd_, factura);
        // The order of the tests matters: existence first, then validity. An invoice that exists
        // but is not valid shows " Sin emitir ", and only a valid one shows its series, number and
        // date.
        ponerFacturaRectificada(!f.emision.existe ? kNoExiste
                                : !f.valida()     ? QStringLiteral(" Sin emitir ")
                                                  : TextoFacturaRectificada(f.emision.serie, f.emision.numero,
                                                                            f.emision.fecha));
    } catch (const std::exception& e) {
        // A read that fails is told, never shown as a missing invoice.
        ponerFacturaRectificada(QString());
        MostrarError(e);
    }
}

bool frmFacRectificativasVentas::DocumentoTieneAlbaranes()
{
    // A new document or an empty window has no stored lines to look up, so the answer is no
    // without a database read.
    if (AnadiendoDocumento() || !HayDocumentos())
        return false;
    const qint32 numero = cabecera().valor(QStringLiteral("Numero")).toInt();
    return !AlbaranesReferenciados(bd_, LineaDocumento(NombreDocumento), numero).empty();
}

// ------------------------------------------------------------------ header and list entry

void frmFacRectificativasVentas::tabLista_Click(int pagina)
{
    if (pagina == 0)
        IrAFicha();
    else
        IrALista();
}

void frmFacRectificativasVentas::lvLista_ColumnClick(int columna) { OrdenarListaPorColumna(lvLista, columna); }

} // namespace brv
