/*
 * Runs a modal dialog that fills Word templates for one record, then lists, opens and mails the
 * resulting PDF files. The caller sets tabla and codigo before showing it; the first show copies
 * them into estado_, creates the folders and fills both lists. Generating covers the tabs with the
 * FrmEstado panel, passes progress back through a callback, and leaves the result in the panel
 * until it is accepted. Opening and mailing take either the file chosen in FileCreados or
 * estado_.UltimoPdf, depending on the button pressed.
 */
#include "reports/ventanas/frm_Documentos.h"

#include "core/CursorEspera.h"
#include "core/Dialogos.h"
#include "core/ModEmpresa.h"
#include "core/ModGlobales.h"
#include "core/RegistroVentanas.h"
#include "core/Reloj.h"
#include "core/UtilidadesSistema.h"
#include "core/modErrores.h"
#include "core/ventanas/VentanaPrincipal.h"
#include "printing/ImpresionDocumentos.h"
#include "printing/ventanas/frmCorreos.h"
#include "reports/ventanas/BotonInforme.h"

#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace brv {

namespace {

QPointer<frm_Documentos>& instancia()
{
    static QPointer<frm_Documentos> v;
    return v;
}

QLabel* rotulo(QWidget* padre, const QString& nombre)
{
    auto* l = new QLabel(padre);
    l->setObjectName(nombre);
    QFont f = l->font();
    f.setPointSize(13);
    f.setBold(true);
    l->setFont(f);
    l->setWordWrap(true);
    return l;
}

QListWidget* lista(QWidget* padre, const QString& nombre)
{
    auto* l = new QListWidget(padre);
    l->setObjectName(nombre);
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    QFont f = l->font();
    f.setPointSize(12);
    l->setFont(f);
    // Rows a finger can hit.
    l->setStyleSheet(QStringLiteral("QListWidget::item { min-height: 36px; }"));
    return l;
}

// Preselects the first row so that the buttons have something to act on without a click. An empty
// list keeps a null current item, which the readers of both lists test for.
void elegirPrimero(QListWidget* l)
{
    if (l->count() > 0)
        l->setCurrentRow(0);
}

} // namespace

frm_Documentos::frm_Documentos(QWidget* padre) : QDialog(padre)
{
    setWindowTitle(QStringLiteral("Documentos Personalizados"));
    setModal(true);

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    // Tabs a finger can hit.
    SSTab1->setStyleSheet(QStringLiteral("QTabBar::tab { min-height: 40px; padding: 4px 18px; }"));

    auto* crear = new QWidget(SSTab1);
    lbl_texto = rotulo(crear, QStringLiteral("lbl_texto"));
    FileRegistro = lista(crear, QStringLiteral("FileRegistro"));
    btnAgregarPlantilla = BotonInforme(crear, QStringLiteral("btnAgregarPlantilla"), QStringLiteral("Agregar Plantilla"), 150);
    cmdProcesar = BotonInforme(crear, QStringLiteral("cmdProcesar"), QStringLiteral("&Generar"), 150);
    cmdExit = BotonInforme(crear, QStringLiteral("cmdExit"), QStringLiteral("Salir"), 150);
    cmdExit->setCancel(true);
    {
        auto* botones = new QVBoxLayout;
        botones->addWidget(btnAgregarPlantilla);
        botones->addWidget(cmdProcesar);
        botones->addStretch(1);
        botones->addWidget(cmdExit);
        auto* cuerpo = new QHBoxLayout;
        cuerpo->addWidget(FileRegistro, 1);
        cuerpo->addLayout(botones);
        auto* v = new QVBoxLayout(crear);
        v->addWidget(lbl_texto);
        v->addLayout(cuerpo, 1);
    }
    SSTab1->addTab(crear, QStringLiteral("Crear Documento"));

    auto* creados = new QWidget(SSTab1);
    lbl_texto2 = rotulo(creados, QStringLiteral("lbl_texto2"));
    FileCreados = lista(creados, QStringLiteral("FileCreados"));
    btnVerPDF = BotonInforme(creados, QStringLiteral("btnVerPDF"), QStringLiteral("Ver PDF"), 150);
    BtnEnviarMail = BotonInforme(creados, QStringLiteral("BtnEnviarMail"), QStringLiteral("&E-Mail"), 150);
    {
        auto* botones = new QVBoxLayout;
        botones->addWidget(btnVerPDF);
        botones->addWidget(BtnEnviarMail);
        botones->addStretch(1);
        auto* cuerpo = new QHBoxLayout;
        cuerpo->addWidget(FileCreados, 1);
        cuerpo->addLayout(botones);
        auto* v = new QVBoxLayout(creados);
        v->addWidget(lbl_texto2);
        v->addLayout(cuerpo, 1);
    }
    SSTab1->addTab(creados, QStringLiteral("Documentos Generados"));

    // The status of a generation, over the tabs until "Aceptar".
    FrmEstado = new QFrame(this);
    FrmEstado->setObjectName(QStringLiteral("FrmEstado"));
    FrmEstado->setFrameShape(QFrame::StyledPanel);
    FrmEstado->setFrameShadow(QFrame::Raised);
    // A child widget paints no background by default, and the tabs would show through the panel.
    FrmEstado->setAutoFillBackground(true);
    progreso = new QProgressBar(FrmEstado);
    progreso->setObjectName(QStringLiteral("progreso"));
    progreso->setMinimumHeight(28);
    lblMensaje = new QLabel(QStringLiteral("Procesando..."), FrmEstado);
    lblMensaje->setObjectName(QStringLiteral("lblMensaje"));
    lblMensaje->setWordWrap(true);
    lblMensaje->setAlignment(Qt::AlignCenter);
    {
        QFont f = lblMensaje->font();
        f.setPointSize(13);
        f.setBold(true);
        lblMensaje->setFont(f);
    }
    btnEmail = BotonInforme(FrmEstado, QStringLiteral("btnEmail"), QStringLiteral("&E-Mail"), 150);
    btnPDF = BotonInforme(FrmEstado, QStringLiteral("btnPDF"), QStringLiteral("Ver PDF"), 150);
    cmdAceptar = BotonInforme(FrmEstado, QStringLiteral("cmdAceptar"), QStringLiteral("&Aceptar"), 150);
    {
        auto* botones = new QHBoxLayout;
        botones->addStretch(1);
        for (TobrelButton* b : {btnEmail, btnPDF, cmdAceptar})
            botones->addWidget(b);
        botones->addStretch(1);
        auto* v = new QVBoxLayout(FrmEstado);
        v->setContentsMargins(24, 24, 24, 24);
        v->addStretch(1);
        v->addWidget(lblMensaje);
        v->addWidget(progreso);
        v->addStretch(1);
        v->addLayout(botones);
    }
    // Qt shows child widgets together with their parent unless they were hidden explicitly, so
    // without this the panel would cover the tabs from the start.
    FrmEstado->hide();

    // FrmEstado stays out of the layout so that it can lie over SSTab1; colocarEstado gives it its
    // place.
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(SSTab1);
    resize(780, 520);

    connect(btnAgregarPlantilla, &TobrelButton::Click, this, &frm_Documentos::on_btnAgregarPlantilla_clicked);
    connect(cmdProcesar, &TobrelButton::Click, this, &frm_Documentos::on_cmdProcesar_clicked);
    connect(cmdExit, &TobrelButton::Click, this, &frm_Documentos::on_cmdExit_clicked);
    connect(btnVerPDF, &TobrelButton::Click, this, &frm_Documentos::on_btnVerPDF_clicked);
    connect(FileCreados, &QListWidget::itemDoubleClicked, this, &frm_Documentos::on_FileCreados_doubleClicked);
    connect(BtnEnviarMail, &TobrelButton::Click, this, &frm_Documentos::on_BtnEnviarMail_clicked);
    connect(btnEmail, &TobrelButton::Click, this, &frm_Documentos::on_btnEmail_clicked);
    connect(btnPDF, &TobrelButton::Click, this, &frm_Documentos::on_btnPDF_clicked);
    connect(cmdAceptar, &TobrelButton::Click, this, &frm_Documentos::on_cmdAceptar_clicked);
}

frm_Documentos::~frm_Documentos() = default;

frm_Documentos* frm_Documentos::Instancia() { return instancia().data(); }

void frm_Documentos::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    // Show events come again, for instance when the window is restored after being minimised, and
    // a reload would then lose the user's selection.
    if (cargado_)
        return;
    // Set before Form_Load, which can open an error message, so a show event arriving meanwhile
    // does not start a second load.
    cargado_ = true;
    CentrarFormulario(this);
    Form_Load();
}

void frm_Documentos::resizeEvent(QResizeEvent* evento)
{
    QDialog::resizeEvent(evento);
    colocarEstado();
}

// No layout manages FrmEstado, so each resize has to place it by hand. At the constructor's 780 x
// 520 it gets 770 x 505 at (5, 10), which leaves 5 pixels free on the right and at the bottom.
void frm_Documentos::colocarEstado()
{
    // 75 twips from the left and 150 from the top, over the rest of the window.
    FrmEstado->setGeometry(5, 10, width() - 10, height() - 15);
}

void frm_Documentos::Form_Load()
{
    colocarEstado();
    // cargarCreados and enviarCorreo read the window's own fields while estado_ works on these
    // copies, so changing tabla or codigo after the window is shown would leave the two out of
    // step.
    estado_.tabla = tabla;
    estado_.codigo = codigo;
    try {
        estado_.carpetas = CrearCarpetasDocumentos(tabla);
    } catch (const std::exception& e) {
        // Without its folders the window can neither list nor make documents.
        MostrarError(e);
        // exec() shows the dialog before it enters its event loop, so a reject() made here would
        // find no loop to end. The zero timer puts the close off until that loop is running.
        QTimer::singleShot(0, this, &frm_Documentos::on_cmdExit_clicked);
        return;
    }
    cargarCreados();
    cargarRegistros();
    const QString texto = RotuloRegistro(tabla, codigo);
    // More than a caption: on_cmdProcesar_clicked later hands lbl_texto's text to Generar.
    lbl_texto->setText(texto);
    lbl_texto2->setText(texto);
}

// Clearing first keeps a reload after adding a template from listing the old ones twice. The
// selection goes back to the first row, whichever template was just added.
void frm_Documentos::cargarRegistros()
{
    FileRegistro->clear();
    FileRegistro->addItems(PlantillasDocumentos(estado_.carpetas.plantillas));
    elegirPrimero(FileRegistro);
}

void frm_Documentos::cargarCreados()
{
    FileCreados->clear();
    FileCreados->addItems(DocumentosDeRegistro(estado_.carpetas.documentos, codigo));
    elegirPrimero(FileCreados);
}

QString frm_Documentos::pdfElegido(const QString& para)
{
    const QListWidgetItem* i = FileCreados->currentItem();
    // With Ctrl and a click the user can deselect a row that stays current, so both conditions are
    // needed.
    if (!i || !i->isSelected()) {
        Mensaje(QStringLiteral("Elija en la lista el documento que quiere %1.").arg(para), Botones::Aceptar,
                Icono::Informacion, windowTitle());
        return QString();
    }
    return QDir(estado_.carpetas.documentos).filePath(i->text());
}

void frm_Documentos::on_btnAgregarPlantilla_clicked()
{
    const QString elegido =
        ElegirFicheroAbrir(QStringLiteral("Abrir imagen"), QString(), QStringLiteral("Archivos Word (*.docx *.doc)"));
    if (elegido.isEmpty())
        return;
    try {
        AgregarPlantillaDocumento(estado_.carpetas.plantillas, elegido);
    } catch (const ErrorNumerado& e) {
        Mensaje(e.descripcion(), Botones::Aceptar, Icono::Exclamacion, windowTitle());
        return;
    }
    cargarRegistros();
}

void frm_Documentos::on_cmdProcesar_clicked()
{
    for (TobrelButton* b : {btnEmail, cmdAceptar, btnPDF})
        b->hide();
    progreso->setMinimum(0);
    progreso->setValue(0);
    lblMensaje->setText(QStringLiteral("Procesando..."));
    colocarEstado();
    FrmEstado->show();
    FrmEstado->raise();
    // The work below runs inside this click and holds up the event loop, so a paint left in the
    // queue could come too late; repaint() draws at once.
    FrmEstado->repaint();

    const QListWidgetItem* elegida = FileRegistro->currentItem();
    const QString plantilla = elegida && elegida->isSelected() ? elegida->text() : QString();
    ResultadoDocumento r;
    try {
        dao::Database& bd = AbrirBaseDatosEmpresaAbierta();
        // Lives to the end of the try block, so it is gone before the message boxes open.
        const CursorEspera espera;
        r = estado_.Generar(bd, plantilla, lbl_texto->text(), Ahora(), [this](int maximo, int valor) {
            // A negative maximum would drag the bar's minimum below 0 as well, so it is raised to
            // 0; Qt shows a bar with range 0 to 0 as a busy indicator.
            progreso->setMaximum(std::max(maximo, 0));
            progreso->setValue(valor);
            progreso->repaint();
        });
    } catch (const std::exception& e) {
        // r is assigned only when Generar returns, so after an exception it still has its initial
        // values, and this text is what the failure branch shows.
        r.motivo = DescripcionError(e);
    }

    if (r.hecho) {
        progreso->setValue(progreso->maximum());
        lblMensaje->setText(QStringLiteral(" Proceso Completado"));
        if (r.sinPoner.isEmpty())
            Mensaje(QStringLiteral(" Plantilla Creada Correctamente "), Botones::Aceptar, Icono::Informacion,
                    windowTitle());
        else
            Mensaje(QStringLiteral("El documento se ha creado, pero estos datos no se han puesto en él porque "
                                   "tienen caracteres que un documento no admite: ")
                        + r.sinPoner.join(QStringLiteral(", ")) + QLatin1Char('.'),
                    Botones::Aceptar, Icono::Exclamacion, windowTitle());
        // The second tab keeps the list it was opened with: the new PDF is
        // listed at the next opening, and opened or mailed from here now.
    } else {
        lblMensaje->setText(r.motivo);
        Mensaje(r.motivo, Botones::Aceptar, Icono::Critico, windowTitle());
    }
    // The PDF's own buttons only when there is one.
    btnEmail->setVisible(r.hecho);
    btnPDF->setVisible(r.hecho);
    // Shown on failure too, since on_cmdAceptar_clicked is what hides the panel again.
    cmdAceptar->show();
    cmdAceptar->setFocus();
}

void frm_Documentos::on_cmdExit_clicked() { reject(); }

void frm_Documentos::on_btnVerPDF_clicked()
{
    const QString pdf = pdfElegido(QStringLiteral("ver"));
    if (!pdf.isEmpty())
        EjecutarShell(pdf);
}

void frm_Documentos::on_FileCreados_doubleClicked() { on_btnVerPDF_clicked(); }

void frm_Documentos::enviarCorreo(const QString& adjunto)
{
    // These two variables do not belong to the class. They are set before either way of opening
    // the mail window, so that both find the recipient and the attachment ready.
    CorreoDestinatario = DestinatarioCorreoRegistro(tabla, codigo);
    CorreoAdjunto = adjunto;
    if (abrirCorreo) {
        abrirCorreo();
        return;
    }
    frmCorreos correo(this);
    correo.exec();
}

void frm_Documentos::on_BtnEnviarMail_clicked()
{
    const QString pdf = pdfElegido(QStringLiteral("enviar"));
    if (!pdf.isEmpty())
        enviarCorreo(pdf);
}

void frm_Documentos::on_btnEmail_clicked()
{
    if (!estado_.UltimoPdf.isEmpty())
        enviarCorreo(estado_.UltimoPdf);
}

void frm_Documentos::on_btnPDF_clicked()
{
    if (!estado_.UltimoPdf.isEmpty())
        EjecutarShell(estado_.UltimoPdf);
}

void frm_Documentos::on_cmdAceptar_clicked() { FrmEstado->hide(); }

void RegistrarDocumentosRegistro()
{
    RegistrarVentana(QStringLiteral("frm_Documentos"), [](const AperturaVentana& datos) {
        // One instance: while it is shown, asking again brings it forward.
        if (frm_Documentos* v = instancia()) {
            v->raise();
            v->activateWindow();
            return;
        }
        // The dialog lives on the stack for the length of exec(), so the opener gets control back
        // once the window has closed.
        frm_Documentos v(QApplication::activeWindow());
        // Must come before exec(): a request made while its loop runs then finds the open window
        // and brings it forward instead of stacking a second one. The QPointer turns null by
        // itself when v is destroyed.
        instancia() = &v;
        v.tabla = datos.tabla;
        v.codigo = datos.CodigoBusqueda;
        v.exec();
    });
}

} // namespace brv
