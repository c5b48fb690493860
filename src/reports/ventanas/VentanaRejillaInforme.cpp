/*
 * A report window made of a toolbar, room for input fields, a grid and a progress bar. Toolbar
 * commands reach toolListados_ButtonClick, which starts the build with pantalla() or sends the
 * grid to an output. mostrarCeldas fills the grid, with the column captions in row 0; printing and
 * exporting read the cells back through celdas() and rejilla(), so they give what is on screen.
 * `columnas_` and `negrita_` keep the widths, alignments and bold rows of the last fill for those
 * outputs. `calculando_` blocks commands between empezarCalculo and terminarCalculo.
 */
#include "reports/ventanas/VentanaRejillaInforme.h"

#include "core/Dialogos.h"
#include "core/RejillaExcel.h"
#include "core/Reloj.h"
#include "core/Rutas.h"
#include "core/UtilidadesSistema.h"
#include "core/ventanas/VentanaPrincipal.h"
#include "platform/print/Impresoras.h"
#include "ui/dialogs/ModCmnDlg.h"
#include "ui/printing/ExportarRejilla.h"
#include "ui/printing/PrinterFlex.h"
#include "reports/ventanas/AyudasInformes.h"

#include <QApplication>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QHeaderView>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTimer>
#include <QProgressBar>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace brv {

VentanaRejillaInforme::VentanaRejillaInforme(const QString& nombre, std::initializer_list<BotonBarra> botones,
                                             QWidget* padre)
    : QWidget(padre)
{
    setObjectName(nombre);
    // These three hooks can be replaced from outside. An empty `abrirFichero` or `elegirFuente` is
    // tolerated where it is used, but `imprimirRejilla` is called without a test and must hold a
    // function.
    abrirFichero = [](const QString& ruta) { EjecutarShell(ruta, QStringLiteral("open")); };
    elegirFuente = [this](const QFont& actual) { return ElegirFuenteListado(this, actual); };
    imprimirRejilla = [](PrinterFlex& flex, const RejillaFlex& r) { flex.ImprimirFlexGrid(r); };

    toolListados = CrearBarraFichero(this, botones, [this](const QString& clave) { toolListados_ButtonClick(clave); });
    toolListados->setObjectName(QStringLiteral("toolListados"));
    toolListados->setToolButtonStyle(Qt::ToolButtonTextOnly);
    toolListados->setStyleSheet(QStringLiteral("QToolButton { min-height: 44px; min-width: 76px; }"));

    gridListados = new QTableWidget(this);
    gridListados->setObjectName(QStringLiteral("gridListados"));
    gridListados->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridListados->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridListados->verticalHeader()->hide();
    // The table's own header is hidden because row 0 of the cells acts as the heading.
    gridListados->horizontalHeader()->hide();
    gridListados->verticalHeader()->setDefaultSectionSize(24);

    pbListados = new QProgressBar(this);
    pbListados->setObjectName(QStringLiteral("pbListados"));
    pbListados->setRange(0, 100);
    pbListados->setMaximumHeight(16);
    pbListados->hide();

    auto* todo = new QVBoxLayout(this);
    todo->setContentsMargins(6, 0, 6, 4);
    todo->setSpacing(4);
    todo->addWidget(toolListados);
    // Left empty here: it reserves the place between toolbar and grid for input fields.
    campos_ = new QVBoxLayout;
    todo->addLayout(campos_);
    todo->addWidget(gridListados, 1);
    todo->addWidget(pbListados);
}

void VentanaRejillaInforme::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    if (medida_)
        return;
    medida_ = true;
    // Put off until control returns to the event loop, after the show event has been dealt with.
    // With `this` as context the call is dropped if the window is destroyed first. A window that
    // is not inside an MDI frame keeps its size.
    QTimer::singleShot(0, this, [this] {
        auto* marco = qobject_cast<QMdiSubWindow*>(parentWidget());
        const QScreen* s = screen();
        if (!marco || !s)
            return;
        const QRect r = s->availableGeometry();
        // The margins are in twips: at 15 twips to the pixel, 200 and 1900 come to about 13 and
        // 127 pixels.
        marco->resize(r.width() - TwipsAPixeles(200), r.height() - TwipsAPixeles(1900));
        CentrarFormulario(this);
    });
}

void VentanaRejillaInforme::toolListados_ButtonClick(const QString& clave)
{
    // The toolbar is disabled during a build, but this method can also be called directly; the
    // test stops a second command from changing the grid halfway. A key that matches no branch
    // below does nothing.
    if (calculando_)
        return;
    if (clave == QLatin1String("pantalla"))
        pantalla();
    else if (clave == QLatin1String("impresora"))
        imprimir();
    else if (clave == QLatin1String("texto"))
        exportar(QStringLiteral(".txt"));
    else if (clave == QLatin1String("web"))
        exportar(QStringLiteral(".htm"));
    else if (clave == QLatin1String("excel"))
        exportar(QStringLiteral(".xlsx"));
    else if (clave == QLatin1String("fuente"))
        elegir_fuente();
    else if (clave == QLatin1String("salir"))
        close();
}

bool VentanaRejillaInforme::Mostrar_Impresora(QWidget* ventana, const QString& impresora)
{
    // Checked first, so a missing printer is named to the user instead of a page dialog opening
    // for it. False therefore means either no such printer or a cancelled dialog.
    if (!ImpresorasInstaladas().contains(impresora)) {
        Mensaje(QStringLiteral("No se encuentra la impresora «%1».").arg(impresora), Botones::Aceptar, Icono::Critico);
        return false;
    }
    QPrinter p;
    p.setPrinterName(impresora);
    QPageSetupDialog dialogo(&p, ventana);
    return dialogo.exec() == QDialog::Accepted;
}

// Row 0 of `celdas` is the heading, and `negrita` holds row numbers counted with it. `columnas`
// fixes the number of columns: a shorter row is completed with empty cells, and texts beyond the
// last column are dropped.
void VentanaRejillaInforme::mostrarCeldas(const QList<QStringList>& celdas, const std::vector<Columna>& columnas,
                                          const std::set<int>& negrita)
{
    // Callers in this class pass `columnas_` and `negrita_` themselves; assigning a container to
    // itself leaves it unchanged.
    columnas_ = columnas;
    negrita_ = negrita;
    gridListados->clear();
    gridListados->setColumnCount(int(columnas.size()));
    gridListados->setRowCount(int(celdas.size()));
    QFont gruesa = gridListados->font();
    gruesa.setBold(true);
    for (int f = 0; f < celdas.size(); ++f)
        for (int c = 0; c < int(columnas.size()); ++c) {
            auto* item = new QTableWidgetItem(celdas[f].value(c));
            // Values 6 to 8 align right and the rest left, but the heading row stays left whatever
            // its column says. With 7, row 0 is left and row 1 right.
            const bool derecha = columnas[size_t(c)].alineacion >= 6 && columnas[size_t(c)].alineacion <= 8;
            item->setTextAlignment(Qt::AlignVCenter | (derecha && f > 0 ? Qt::AlignRight : Qt::AlignLeft));
            if (f == 0 || negrita.count(f))
                item->setFont(gruesa);
            if (f == 0)
                item->setBackground(palette().color(QPalette::Button));
            gridListados->setItem(f, c, item);
        }
    for (int c = 0; c < int(columnas.size()); ++c)
        gridListados->setColumnWidth(c, TwipsAPixeles(columnas[size_t(c)].ancho));
}

void VentanaRejillaInforme::vaciarRejilla()
{
    // The texts are copied out before mostrarCeldas clears the table. Only the heading is passed
    // on; on a grid without rows, mid() gives an empty list and the grid stays empty.
    QList<QStringList> t = celdas();
    mostrarCeldas(t.mid(0, 1), columnas_);
}

QList<QStringList> VentanaRejillaInforme::celdas() const
{
    QList<QStringList> r;
    for (int f = 0; f < gridListados->rowCount(); ++f) {
        QStringList fila;
        for (int c = 0; c < gridListados->columnCount(); ++c) {
            const QTableWidgetItem* i = gridListados->item(f, c);
            // A cell without an item counts as empty text, so the later cells of the row keep
            // their columns.
            fila << (i ? i->text() : QString());
        }
        r << fila;
    }
    return r;
}

RejillaFlex VentanaRejillaInforme::rejilla() const
{
    // An empty grid still gives a sheet of one row and one column, never a size of zero.
    const int filas = std::max(gridListados->rowCount(), 1);
    const int columnas = std::max(gridListados->columnCount(), 1);
    RejillaFlex r(filas, columnas, 1, gridListados->font());
    QFont gruesa = gridListados->font();
    gruesa.setBold(true);
    for (int f = 0; f < gridListados->rowCount(); ++f)
        for (int c = 0; c < gridListados->columnCount(); ++c) {
            const QTableWidgetItem* i = gridListados->item(f, c);
            r.setTextMatrix(f, c, i ? i->text() : QString());
            if (negrita_.count(f))
                r.Celda(f, c).fuente = gruesa;
        }
    // Widths come from `columnas_`, not from the screen, so a column the user has dragged wider
    // still prints at its defined width.
    for (int c = 0; c < gridListados->columnCount() && c < int(columnas_.size()); ++c) {
        r.setColWidth(c, columnas_[size_t(c)].ancho);
        r.setColAlignment(c, columnas_[size_t(c)].alineacion);
    }
    return r;
}

// Has to be paired with terminarCalculo on every way out, exceptions included: override cursors
// are stacked, and a missed call would leave the wait cursor on and the toolbar disabled.
void VentanaRejillaInforme::empezarCalculo()
{
    calculando_ = true;
    toolListados->setEnabled(false);
    pbListados->setValue(0);
    pbListados->show();
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void VentanaRejillaInforme::terminarCalculo()
{
    QApplication::restoreOverrideCursor();
    pbListados->hide();
    toolListados->setEnabled(true);
    calculando_ = false;
}

void VentanaRejillaInforme::avance(int porcentaje)
{
    pbListados->setValue(porcentaje);
    // Lets the bar repaint during a long build. Clicks and keys are held back until later, so the
    // user cannot act on a half-built grid.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

QString VentanaRejillaInforme::ficheroExportado(const QString& extension) const
{
    return windowTitle() + extension;
}

PrinterFlex ImpresionRejillaInforme(const QString& encabezado1, const QString& encabezado2, EleccionImpresora eleccion)
{
    PrinterFlex flex;
    flex.ColorEncabezado1 = 0;
    flex.ColorEncabezado2 = 0;
    flex.SizeEncabezado1 = 14;
    flex.SizeEncabezado2 = 12;
    flex.TextEncabezado1 = encabezado1;
    flex.CentrarEncabezado2 = true;
    flex.TextEncabezado2 = encabezado2;
    flex.ColorPiePagina = 0;
    flex.SizePiePagina = 10;
    flex.TextPiePagina = QString(9, QLatin1Char(' ')) + QStringLiteral("Fecha: ") + Hoy().toString(QStringLiteral("dd/MM/yy"));
    flex.Orientacion = 2;
    flex.AjustarColumnas = true;
    flex.FinDocumento = true;
    // `eleccion` came by value, so forcing landscape leaves the caller's copy alone. It has to be
    // set before the choice is stored in `flex`.
    eleccion.apaisada = true;
    flex.Impresora = eleccion;
    return flex;
}

void VentanaRejillaInforme::imprimir()
{
    EleccionImpresora eleccion;
    if (!mostrarDialogoImpresora(0, 1, eleccion))
        return;
    PrinterFlex flex = ImpresionRejillaInforme(encabezado1(), encabezado2(), eleccion);
    imprimirRejilla(flex, rejilla());
}

void VentanaRejillaInforme::exportar(const QString& extension)
{
    const QString ruta = RutaEnDatos(ficheroExportado(extension));
    // The extension picks the writer, and anything other than .txt or .htm goes to the Excel one.
    // That one receives bare texts; the other two receive the full sheet with its fonts and
    // widths.
    bool escrito = false;
    if (extension == QLatin1String(".txt"))
        escrito = ExportarRejillaTexto(rejilla(), ruta, QStringLiteral("\t"));
    else if (extension == QLatin1String(".htm"))
        escrito = ExportarRejillaHtml(ruta, rejilla());
    else
        escrito = ExportarRejillaExcel(ruta, celdas());
    if (!escrito)
        return;
    // Said before the file is opened: without a program for it the user
    // still learns where it is.
    Mensaje(TextoListadoExportado(ruta), Botones::Aceptar, Icono::Informacion, windowTitle());
    // Lets the window repaint where the message box was before another program is started.
    QApplication::processEvents();
    if (abrirFichero)
        abrirFichero(ruta);
}

void VentanaRejillaInforme::elegir_fuente()
{
    // A missing hook counts as a cancelled dialog: nothing changes and the colour is not asked
    // for.
    const std::optional<QFont> fuente = elegirFuente ? elegirFuente(gridListados->font()) : std::nullopt;
    if (!fuente)
        return;
    const QString color =
        ElegirColorDialogo(QStringLiteral("Color"), gridListados->palette().color(QPalette::Text).name());
    gridListados->setFont(*fuente);
    // An empty answer keeps the present text colour; the font chosen before it stays applied
    // either way.
    if (!color.isEmpty()) {
        QPalette p = gridListados->palette();
        p.setColor(QPalette::Text, QColor(color));
        gridListados->setPalette(p);
    }
    // Bold cells carry their own copy of the old font, so the grid is filled again for them to
    // take the new one. celdas() copies the texts before the table is cleared.
    mostrarCeldas(celdas(), columnas_, negrita_);
}

} // namespace brv
