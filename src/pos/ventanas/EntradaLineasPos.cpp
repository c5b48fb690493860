/*
 * Works on the ticket screen through the frmTicket1024 passed to each method, with line cells in
 * modeloLineas and the current line taken from the grid's current cell. A code entered by
 * AgregarArticuloTicket opens a line, gets the last employee, and goes to CargarArticuloEnLinea,
 * which resolves and prices the article and either writes the line or adds to an earlier one.
 * Totals and the finish button are refreshed after that, because loading an article leaves both to
 * its caller. The only state kept here is ocupada_; the figures of the last article live on the
 * screen for the line editor.
 */
#include "pos/ventanas/EntradaLineasPos.h"

#include "cash/devices/Visor.h"
#include "core/Dialogos.h"
#include "core/ModEmpresa.h"
#include "core/ModGlobales.h"
#include "core/Reloj.h"
#include "core/modErrores.h"
#include "core/modFormatos.h"
#include "compliance/v10.h"
#include "pos/EntradaArticuloTicket.h"
#include "platform/settings/Configuracion.h"
#include "pos/LineasTicket.h"
#include "pos/ventanas/frmTicket1024.h"
#include "printing/modImportes.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

namespace brv {
namespace {

// There are 1440 twips to the inch, so at 96 dots per inch a pixel is 15 twips: a stored width of
// 1500 becomes 100 pixels.
int PixelesDeTwipsLineas(int twips) { return qRound(twips / 15.0); }

QString OpcionLineasTicket(const QString& clave) { return LeerConfiguracion(QStringLiteral("Opciones"), clave); }
QString OpcionTpvLineas(const QString& clave) { return LeerConfiguracion(QStringLiteral("OpcionesTPV"), clave); }

int FilaActualLineas(const frmTicket1024& p)
{
    const QModelIndex i = p.gridArticulos->currentIndex();
    return i.isValid() ? i.row() + 1 : 1;
}

// The reverse of FilaActualLineas: it takes a line number from 1 and subtracts 1 for the view, so
// the title row is not a valid destination.
void IrACeldaLineas(frmTicket1024& p, int fila, int columna)
{
    const QModelIndex i = p.modeloLineas->index(fila - 1, columna);
    p.gridArticulos->setCurrentIndex(i);
    p.gridArticulos->scrollTo(i);
}

// CargarArticuloEnLinea calls this for each code it resolves; nothing is kept here between
// entries.
AjustesBascula LeerAjustesBascula()
{
    AjustesBascula a;
    a.activa = OpcionTpvLineas(QStringLiteral("ActivarBascula")) == QLatin1String("Si");
    const auto entero = [](const char* clave) { return ConvertirTextoAInteger(OpcionTpvLineas(QLatin1String(clave))); };
    a.longitud = entero("Longitud1Bascula");
    a.posArticulo = entero("Digito2Bascula");
    a.longArticulo = entero("Longitud2Bascula");
    a.posImporte = entero("Digito3Bascula");
    a.longImporte = entero("Longitud3Bascula");
    a.decimales = entero("DecimalesBascula");
    // The ids sit under numbered keys, Id1Bascula to Id10Bascula. Blank ones are skipped, so the
    // list has no empty entries and may be shorter than ten.
    for (int n = 1; n <= 10; ++n) {
        const QString id = OpcionTpvLineas(QStringLiteral("Id%1Bascula").arg(n));
        if (!id.isEmpty())
            a.articulos << id;
    }
    return a;
}

// The second line of the pole display for a price; a zero exchange rate
// with both currencies shown is raised as an error.
QString LineaVisorPrecio(double precio)
{
    // Currency 1 is pesetas and any other value is shown as euros; the same code goes to
    // FormatearValor to format the amount.
    const bool principalPesetas = MonedaPrincipal == 1;
    const QString importe = FormatearValor(precio, MonedaPrincipal);
    if (!MonedaDual)
        return QStringLiteral("\nPVP: ") + importe + (principalPesetas ? QStringLiteral(" pts.") : QStringLiteral(" euros"));
    // A double divided by zero gives infinity without any exception, so the rate is tested before
    // it is used.
    if (CambioMonedaSecundaria == 0)
        throw ErrorNumerado(11, QStringLiteral("El cambio de la moneda secundaria es 0: revise la configuración de la empresa."));
    // The rate is pesetas per euro: pesetas are divided by it and euros multiplied. At 166.386,
    // 1000 pesetas come to about 6.01 euros, and 10 euros to about 1664 pesetas.
    const QString otra = principalPesetas ? FormatearValor(precio / CambioMonedaSecundaria, 2)
                                          : FormatearValor(precio * CambioMonedaSecundaria, 1);
    return importe + (principalPesetas ? QStringLiteral(" pts.") : QStringLiteral(" eu.")) + QStringLiteral(" (") + otra +
           (principalPesetas ? QStringLiteral(" eu.") : QStringLiteral(" pts.")) + QStringLiteral(")");
}

// The stock figures of the article looked up last, kept by the screen for
// the line editor; an article that is not there clears them.
void RecordarCifrasArticulo(frmTicket1024& p, const std::optional<ArticuloTicket>& a)
{
    p.MinimoVenderArticulo = a ? float(a->minimoVender) : 0;
    p.AvisarStockArticulo = a && a->avisarStock;
    p.PreguntarPrecioArticulo = a && a->preguntarPrecio;
    p.StockArticulo = a ? a->stock : 0;
    p.StockMinimoArticulo = a ? float(a->stockMinimo) : 0;
}

// What the ticket on screen brings to the pricing of a line.
ContextoEntradaTicket ContextoPantallaTicket(const frmTicket1024& p)
{
    // The clock is read when the context is built, so one pricing works with a single moment.
    ContextoEntradaTicket c;
    c.nivelPrecio = p.NivelPrecio;
    c.filaDescuentoCliente = p.TablaDescuentoCliente;
    c.regimen = p.RegimenImpuestos;
    c.ahora = Ahora();
    c.monedaPrincipal = MonedaPrincipal;
    return c;
}

// The message is modal and takes the keyboard focus, so it is handed back to the grid afterwards.
void AvisarStockBajo(frmTicket1024& p, const ArticuloTicket& a)
{
    Mensaje(QStringLiteral("Stock inferior al mínimo."), Botones::Aceptar, Icono::Informacion, TituloAvisoStock(a));
    p.gridArticulos->setFocus();
}

} // namespace

void EntradaLineasPos::PrepararRejillasTicket(frmTicket1024& p)
{
    p.modeloLineas->setTitulos(TitulosLineasTicket());
    QHeaderView* cabecera = p.gridArticulos->horizontalHeader();
    // Interactive mode lets the widths set below hold; in the stretching or fit-to-contents modes
    // the header would work out its own.
    cabecera->setSectionResizeMode(QHeaderView::Interactive);
    const auto anchos = AnchosColumnasTicket(OpcionLineasTicket);
    for (int c = 0; c < kColumnasLineaTicket; ++c) {
        p.gridArticulos->setColumnWidth(c, PixelesDeTwipsLineas(anchos[size_t(c)]));
        // A column is hidden when the line model says so or when its configured width is 0. It
        // stays in the model, so the Col... positions remain valid and its cells can still be read
        // and written.
        p.gridArticulos->setColumnHidden(c, ColumnaLineaOculta(c) || anchos[size_t(c)] == 0);
        p.modeloLineas->setAlineacion(c, AlineacionColumnaTicket(c));
    }
    cabecera->setDefaultAlignment(Qt::AlignCenter);

    p.modeloBases->setTitulos(
        TitulosBasesTicket(OpcionLineasTicket(QStringLiteral("TextoImpuesto1")), OpcionLineasTicket(QStringLiteral("TextoImpuesto2"))));
    p.gridBases->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    p.gridBases->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    for (int c = 0; c < kColumnasBaseTicket; ++c) {
        p.gridBases->setColumnWidth(c, PixelesDeTwipsLineas(kAnchosColumnasBases[size_t(c)]));
        p.modeloBases->setAlineacion(c, kAlineacionBasesTicket);
    }
}

// Fields 20 and 22 are the inputs, and the amounts worked out go to fields 21 and 23 and to the
// labels. No output is read back as an input, so repeating the call on the same lines does not
// build on its earlier result.
void EntradaLineasPos::CalcularTotalesTicket(frmTicket1024& p)
{
    // Remembered so that the user ends on the same cell after the recalculation. A plain
    // QModelIndex does not follow inserted or removed rows, so the line grid must keep its rows
    // until the index is restored below.
    const QModelIndex actual = p.gridArticulos->currentIndex();
    const TotalesTicketPantalla t =
        CalcularTotalesPantallaTicket(*p.modeloLineas, ConvertirTextoASingle(p.bdCampo[20]->text()),
                                      ConvertirTextoASingle(p.bdCampo[22]->text()), AjustesImportesEmpresa());
    p.etiImportes[1]->setText(t.bruto);
    p.etiImportes[2]->setText(t.dtosLineales);
    p.bdCampo[21]->setText(t.importeDto);
    p.etiImportes[4]->setText(t.neto);
    p.limpia_bases();
    ModeloRejillaTicket& bases = *p.modeloBases;
    // Base k goes to row k + 1 because row 0 holds the titles, and the grid grows only when that
    // row is lacking: the third base (k = 2) needs row 3, so at least 4 rows.
    for (size_t k = 0; k < t.bases.size(); ++k) {
        const int fila = int(k) + 1;
        if (bases.Rows() < fila + 1)
            bases.setRows(fila + 1);
        bases.setCelda(fila, ColBaseImponible, t.bases[k].base);
        bases.setCelda(fila, ColTipoIva, t.bases[k].tipo);
        bases.setCelda(fila, ColCuotaIva, t.bases[k].cuota);
    }
    p.etiImportes[5]->setText(t.sumaBases);
    p.etiImportes[6]->setText(t.sumaCuotas);
    p.bdCampo[23]->setText(t.importePropina);
    // The screen shows the total in two places, labels 8 and 3; both must be written together.
    p.etiImportes[8]->setText(t.total);
    p.etiImportes[3]->setText(t.total);
    if (actual.isValid())
        p.gridArticulos->setCurrentIndex(actual);
}

} // namespace brv

namespace brv {

// CargarArticuloEnLinea does not call this, so whoever loads an article directly has to do it
// afterwards.
void EntradaLineasPos::ActualizarBotonTerminar(frmTicket1024& p)
{
    p.HabilitarTerminar(SePuedeTerminarTicket(*p.modeloLineas));
}

// A closed ticket gets no new line unless aunCerrado is set; the call then only returns the focus
// to the grid. A failure is shown here and not passed on, so the caller cannot tell from an
// exception that no line was opened.
void EntradaLineasPos::nuevo_articulo(frmTicket1024& p, bool aunCerrado)
{
    if (p.Estado() == EstadoTicket::Cerrado && !aunCerrado) {
        p.gridArticulos->setFocus();
        return;
    }
    try {
        const int fila = AbrirLineaDebajo(*p.modeloLineas, FilaActualLineas(p));
        IrACeldaLineas(p, fila, ColArticulo);
    } catch (const std::exception& e) {
        MostrarError(e);
    }
    p.gridArticulos->setFocus();
}

void EntradaLineasPos::eliminar_articulo(frmTicket1024& p, qint32 fila)
{
    if (p.Estado() == EstadoTicket::Cerrado) {
        p.gridArticulos->setFocus();
        return;
    }
    if (fila != 0)
        IrACeldaLineas(p, fila, ColArticulo);
    const qint32 numero = ConvertirTextoALong(p.bdCampo[0]->text());
    // An issued ticket is corrected by a rectifying document, never by
    // changing its lines: show it again as it was stored.
    if (serieDocumento(numero, p.NombreDocumento)) {
        Mensaje(QStringLiteral("Este documento ya ha sido emitido, no se puede alterar"), Botones::Aceptar, Icono::Ninguno);
        p.MostrarTicket();
        return;
    }
    // The returned number is the line to stand on after the removal, since the old number may no
    // longer exist or may belong to another line.
    const int actual = QuitarLineaTicket(*p.modeloLineas, FilaActualLineas(p));
    EscribirLog(QStringLiteral("ELIIMINAR LINEA"), QStringLiteral("TPV TACTIL EMPLEADO:") + p.btnEmpleado->Caption(),
                QStringLiteral("N. ") + p.bdCampo[0]->text());
    IrACeldaLineas(p, actual, ColArticulo);
    p.CalcularTotalesTicket();
    ActualizarBotonTerminar(p);
}

void EntradaLineasPos::AgregarArticuloTicket(frmTicket1024& p, const QString& codigo)
{
    // One entry at a time: a press that arrives while one is under way is
    // not started on top of it.
    if (ocupada_)
        return;
    // Messages shown during an entry run their own event loop, so another button press can arrive
    // before this one ends. The flag is cleared on the last line, which is reached because paso
    // swallows each step's exceptions; a new step that can throw belongs inside paso too.
    ocupada_ = true;
    // CargarArticuloEnLinea acts only on a confirmed edit, and an article button has no edit to
    // confirm. The flag is therefore set for the load, and the screen's own value is put back
    // right after it.
    const bool confirmada = p.EdicionConfirmada;
    p.EdicionConfirmada = true;
    const auto paso = [](const auto& f) {
        try {
            f();
        } catch (const std::exception&) {
            // Each step runs even when the one before failed, so the totals
            // and the finish button always follow the grid.
        }
    };
    paso([&] { nuevo_articulo(p, false); });
    // The line's employee: a name that cannot be read is told and the
    // article is not entered, never stored with an empty name.
    bool empleadoLeido = true;
    paso([&] {
        const int fila = FilaActualLineas(p);
        const QString empleado = LeerConfiguracion(QStringLiteral("Tickets"), QStringLiteral("UltimoEmpleado"));
        p.modeloLineas->setCelda(fila, ColEmpleado, empleado);
        QString nombre;
        if (!empleado.isEmpty()) {
            try {
                dao::Recordset rs = AbrirBaseDatosEmpresaAbierta().OpenRecordset(
                    QStringLiteral("SELECT [Nombre] FROM [Empleados] WHERE [Codigo]=?"), {ConvertirTextoALong(empleado)},
                    dao::dbOpenSnapshot);
                // A code without a row in Empleados counts as read: the name stays empty and the
                // article is still entered. Only a failed query stops the entry.
                if (!rs.Eof())
                    nombre = rs.value(0).toString();
                rs.Close();
            } catch (const std::exception& e) {
                empleadoLeido = false;
                p.modeloLineas->setCelda(fila, ColEmpleado, QString());
                MostrarError(e);
                // This leaves only the lambda; empleadoLeido is what keeps the article from being
                // loaded further down.
                return;
            }
        }
        p.modeloLineas->setCelda(fila, ColNombre, nombre);
        p.modeloLineas->setCelda(fila, ColArticulo, codigo);
    });
    if (empleadoLeido)
        paso([&] { CargarArticuloEnLinea(p, codigo); });
    p.EdicionConfirmada = confirmada;
    // Loading leaves the current cell on the quantity or the price; this returns it to the article
    // column. The line is read again because adding to an earlier line removes the one that was
    // opened.
    paso([&] { IrACeldaLineas(p, FilaActualLineas(p), ColArticulo); });
    paso([&] { p.CalcularTotalesTicket(); });
    paso([&] { ActualizarBotonTerminar(p); });
    ocupada_ = false;
}

// The code is resolved first, then an earlier line of the same article is looked for, and only if
// none takes the quantity is the current line priced and written. An empty code or an unconfirmed
// edit just clears the employee's code and name.
void EntradaLineasPos::CargarArticuloEnLinea(frmTicket1024& p, const QString& codigo)
{
    ModeloRejillaTicket& m = *p.modeloLineas;
    const int fila = FilaActualLineas(p);
    if (codigo.isEmpty() || !p.EdicionConfirmada) {
        m.setCelda(fila, ColEmpleado, QString());
        m.setCelda(fila, ColNombre, QString());
        IrACeldaLineas(p, fila, ColArticulo);
        return;
    }
    try {
        dao::Database& bd = AbrirBaseDatosEmpresaAbierta();
        const std::optional<CodigoResuelto> resuelto = ResolverCodigoTicket(bd, codigo, LeerAjustesBascula());
        if (!resuelto) {
            QApplication::beep();
            vaciarLineaRechazada(p, fila, QStringLiteral("Este Artículo no existe."), Icono::Informacion);
            return;
        }
        // This refers into resuelto, which must stay alive until the stock notice at the end has
        // used it.
        const ArticuloTicket& a = resuelto->articulo;
        RecordarCifrasArticulo(p, a);

        // Another line of the same article takes the quantity instead.
        if (OpcionTpvLineas(QStringLiteral("NoAcumularCantidades")) != QLatin1String("Si") && m.Rows() > 2 &&
            fila == m.Rows() - 1 && !resuelto->importeBascula) {
            for (int r = 1; r < m.Rows() - 1; ++r) {
                if (m.Celda(r, ColArticulo) != a.referencia)
                    continue;
                // The quantity grows by the article's minimum sale, or by 1 when it has none: with
                // a minimum of 6, a line of 6 becomes 12.
                const double paso = a.minimoVender != 0 ? a.minimoVender : 1;
                const double cantidad = ConvertirTextoASingle(m.Celda(r, ColCantidad)) + paso;
                QString precio = m.Celda(r, ColPrecio);
                // The offer changes the price only when the quantity lands exactly on cantidad1.
                // With cantidad1 = 3, cantidad2 = 2 and a price of 3.00, the third unit makes it
                // 2.00, so three units cost what two did. The price is read from the cell, already
                // lowered, so applying the factor again at 4 would reduce it twice.
                if (const std::optional<OfertaArticulo>& o = a.ofertaArticulo) {
                    if (OfertaVigente(*o, Ahora()) && o->cantidad1 != 0 &&
                        o->cantidad2 != 0 && cantidad == o->cantidad1)
                        precio = FormatearValor(ConvertirTextoASingle(precio) * o->cantidad2 / o->cantidad1,
                                                MonedaPrincipal);
                }
                m.setCelda(r, ColCantidad, FormatearValor(cantidad, 6));
                m.setCelda(r, ColPrecio, precio);
                // The line the code was entered on was never a ticket line.
                const int actual = QuitarLineaTicket(m, fila);
                IrACeldaLineas(p, actual, ColArticulo);
                return;
            }
        }

        // The quantity and price already on the line are handed over, so the preparation can take
        // them into account.
        const LineaArticuloPreparada l = PrepararLineaArticulo(bd, *resuelto, m.Celda(fila, ColCantidad),
                                                               m.Celda(fila, ColPrecio), ContextoPantallaTicket(p));
        // The display text is built before any cell is written, because a zero exchange rate
        // throws here and must not leave a line half filled.
        const QString visor = p.VisorActivo ? LineaVisorPrecio(l.precioValor) : QString();

        // Everything is worked out: now the line is written whole.
        m.setCelda(fila, ColArticulo, l.referencia);
        m.setCelda(fila, ColDescripcion, l.descripcion);
        m.setCelda(fila, ColCoste, l.coste);
        m.setCelda(fila, ColCantidad, l.cantidad);
        m.setCelda(fila, ColIva, l.iva);
        m.setCelda(fila, ColPrecio, l.precio);
        m.setCelda(fila, ColDescuento, l.descuento);
        if (p.VisorActivo) {
            MostrarEnVisor(a.descripcion, 1);
            MostrarEnVisor(visor, 2);
        }
        // This replaces the value RecordarCifrasArticulo took from the article: the prepared line
        // has the last word on whether the price is asked for, and the next line picks the column
        // by it.
        p.PreguntarPrecioArticulo = l.preguntarPrecio;
        IrACeldaLineas(p, fila, l.preguntarPrecio ? ColPrecio : ColCantidad);
        if (l.avisoStock)
            AvisarStockBajo(p, a);
    } catch (const std::exception& e) {
        // An article that cannot be priced (no valid tax type, a discount
        // grid without its field) leaves no half-written line behind, which
        // the save would store as a sale of nothing: the line is emptied
        // and the user is told why.
        vaciarLineaRechazada(p, fila, QStringLiteral("No se ha añadido el artículo %1:\n%2").arg(codigo, DescripcionError(e)),
                             Icono::Exclamacion);
    }
}

// The line is emptied before the message appears, so the grid behind it no longer shows the
// article. The quantity is not cleared, and the next code loaded on this line is prepared with it.
void EntradaLineasPos::vaciarLineaRechazada(frmTicket1024& p, int fila, const QString& motivo, Icono icono)
{
    ModeloRejillaTicket& m = *p.modeloLineas;
    RecordarCifrasArticulo(p, std::nullopt);
    for (int c : {ColArticulo, ColDescripcion, ColCoste, ColEmpleado, ColNombre, ColPrecio, ColDescuento, ColImporte,
                  ColIva})
        m.setCelda(fila, c, QString());
    Mensaje(motivo, Botones::Aceptar, icono, p.windowTitle());
    IrACeldaLineas(p, fila, ColArticulo);
    p.gridArticulos->setFocus();
}

// The line number is taken once at the start, so the moves of the current cell cannot send the
// writes to another line. The current cell ends on the quantity even when the line has no article.
void EntradaLineasPos::busca_stock(frmTicket1024& p, const QString& cantidad)
{
    ModeloRejillaTicket& m = *p.modeloLineas;
    const int fila = FilaActualLineas(p);
    try {
        IrACeldaLineas(p, fila, ColArticulo);
        const QString referencia = m.Celda(fila, ColArticulo);
        if (!referencia.isEmpty()) {
            const ComprobacionCantidadLinea r =
                ComprobarCantidadLinea(AbrirBaseDatosEmpresaAbierta(), referencia, cantidad,
                                       ConvertirTextoASingle(m.Celda(fila, ColIva)), ContextoPantallaTicket(p));
            // Without an article this clears the figures kept for the editor, so those of the
            // previous one do not linger.
            RecordarCifrasArticulo(p, r.articulo);
            // Quantity and price are optional results: an absent one leaves its cell untouched. A
            // stock notice, in contrast, needs the article to be present, since it is dereferenced
            // below.
            if (r.cantidad)
                m.setCelda(fila, ColCantidad, *r.cantidad);
            if (r.precio)
                m.setCelda(fila, ColPrecio, *r.precio);
            if (r.avisoStock)
                AvisarStockBajo(p, *r.articulo);
        }
        IrACeldaLineas(p, fila, ColCantidad);
    } catch (const std::exception& e) {
        MostrarError(e);
    }
}

} // namespace brv
