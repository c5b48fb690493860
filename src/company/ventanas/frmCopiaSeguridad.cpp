/*
 * Runs the backup and restore window for the open company. The constructor builds the two pages,
 * fills both folder fields from one setting and shows the company's file and name. Each command
 * checks its folder and that a company is open, asks for confirmation, derives the archive's name
 * from folder and company file, and hands the work to ArchivarEmpresa or DescomprimirZip, whose
 * exceptions become an error box. The two copy commands share hacerCopia and differ in the target
 * folder. An event filter over the whole application serves the toolbar hints and stores the
 * folder when a field loses the focus.
 */
#include "company/ventanas/frmCopiaSeguridad.h"

#include "company/modRutinasUnZip.h"
#include "company/ventanas/AvisosEmpresa.h"
#include "core/CursorEspera.h"
#include "core/Dialogos.h"
#include "core/ModEmpresa.h"
#include "core/ModGlobales.h"
#include "core/Rutas.h"
#include "core/modAyuda.h"
#include "core/modErrores.h"
#include "core/modFormatos.h"
#include "core/ventanas/ControlesComunes.h"
#include "core/ventanas/Teclado.h"
#include "core/ventanas/VentanaPrincipal.h"
#include "core/ventanas/frmCarpetas.h"
#include "platform/Errores.h"
#include "platform/dao/Dao.h"
#include "platform/settings/Configuracion.h"
#include "ui/AyudasFichero.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace brv {
namespace {

const QString kTituloCopias = QStringLiteral("Copias de Seguridad");
const QString kGestion = QStringLiteral("Gestion");
const QString kCarpetaSeguridad = QStringLiteral("CarpetaSeguridad");
const QString kSinDestino = QStringLiteral("Debe especificar una carpeta de destino.");

// The buttons' places from the left of their page and their widths, in
// twips; with the cloud button shown both stand this much further left.
// They are as high as a finger needs.
constexpr int kIzquierdaZip = 2835, kAnchoZip = 1770;
// The first button ends at 2835 + 1770 = 4605 twips, which leaves 390 before this one. Moving both
// by the same shift keeps that gap.
constexpr int kIzquierdaNube = 4995, kAnchoNube = 1905;
constexpr int kDesplazamientoNube = 1000;
constexpr int kAltoBoton = 48;

// Gives the plain notices of this window one title and icon; errors thrown by the commands go
// through MostrarFalloEmpresa instead.
void informar(const QString& texto) { Mensaje(texto, Botones::Aceptar, Icono::Informacion, kTituloCopias); }


} // namespace

// The closing "/" suits NombreArchivoCopia, which adds a separator only when the folder lacks one.
QString frmCopiaSeguridad::CarpetaPorDefecto() { return RutaEnDatos(QStringLiteral("COPIAS")) + QLatin1Char('/'); }

frmCopiaSeguridad::frmCopiaSeguridad(QWidget* padre) : QDialog(padre)
{
    setObjectName(QStringLiteral("frmCopiaSeguridad"));
    setWindowTitle(kTituloCopias);
    // Sized first so that the fixed indexes below can be assigned. In etiCampo just 0, 1, 2 and 24
    // receive a label; the other places stay null.
    etiCampo.assign(25, nullptr);
    etiNombre.assign(2, nullptr);
    bdCampo.assign(2, nullptr);
    btnAbrir.assign(2, nullptr);

    auto* principal = new QVBoxLayout(this);
    toolFichero = CrearBarraFichero(
        this,
        {{"ayuda", "Ayuda", "Ayuda (F1)", "Ayuda."},
         {"salir", "Salir", "Salir (Ctrl+S)", "Cierra esta ventana y vuelve al menu principal."}},
        [this](const QString& clave) {
            if (clave == QLatin1String("ayuda"))
                MostrarAyuda(objectName());
            else
                close();
        });
    toolFichero->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Without tracking, Qt sends a widget mouse moves only while a button is held, and the
    // filter's hints depend on them.
    toolFichero->setMouseTracking(true);
    for (QAction* a : toolFichero->actions())
        if (QWidget* b = toolFichero->widgetForAction(a))
            b->setMinimumSize(64, 48);
    principal->addWidget(toolFichero);

    // Which company the window works on.
    auto* empresa = new QGridLayout;
    etiCampo[0] = new QLabel(QStringLiteral("Fichero:"), this);
    etiCampo[24] = new QLabel(QStringLiteral("Nombre Empresa:"), this);
    for (int i = 0; i < 2; ++i) {
        etiNombre[size_t(i)] = new QLabel(this);
        etiNombre[size_t(i)]->setObjectName(QStringLiteral("etiNombre%1").arg(i));
        etiNombre[size_t(i)]->setFrameShape(QFrame::StyledPanel);
        etiNombre[size_t(i)]->setMinimumHeight(28);
    }
    empresa->addWidget(etiCampo[0], 0, 0);
    empresa->addWidget(etiNombre[0], 0, 1);
    empresa->addWidget(etiCampo[24], 1, 0);
    empresa->addWidget(etiNombre[1], 1, 1);
    empresa->setColumnStretch(1, 1);
    principal->addLayout(empresa);

    tabFichero = new QTabWidget(this);
    tabFichero->setObjectName(QStringLiteral("tabFichero"));
    principal->addWidget(tabFichero, 1);
    const char* const titulos[] = {"&Hacer Copia", "&Restaurar Copia"};
    const char* const rotulos[] = {"Carpeta Destino:", "Carpeta Origen:"};
    const char* const consejos[] = {"Busca una carpeta como destino de la copia de seguridad",
                                    "Busca una carpeta como origen de la copia de seguridad"};
    // The index ties a page's parts together: 0 is the backup and 1 the restore, in titles,
    // captions, hints, bdCampo and btnAbrir. The label sits one place further on in etiCampo, as
    // place 0 is the company file's.
    for (int i = 0; i < 2; ++i) {
        auto* pagina = new QWidget(tabFichero);
        auto* v = new QVBoxLayout(pagina);
        auto* fila = new QHBoxLayout;
        etiCampo[size_t(i + 1)] = new QLabel(QString::fromUtf8(rotulos[i]), pagina);
        bdCampo[size_t(i)] = new QLineEdit(pagina);
        bdCampo[size_t(i)]->setObjectName(QStringLiteral("bdCampo%1").arg(i));
        bdCampo[size_t(i)]->setMinimumHeight(32);
        etiCampo[size_t(i + 1)]->setBuddy(bdCampo[size_t(i)]);
        btnAbrir[size_t(i)] = new QPushButton(QStringLiteral("..."), pagina);
        btnAbrir[size_t(i)]->setObjectName(QStringLiteral("btnAbrir%1").arg(i));
        btnAbrir[size_t(i)]->setToolTip(QString::fromUtf8(consejos[i]));
        btnAbrir[size_t(i)]->setMinimumSize(48, 40);
        // The button never takes the focus, so a click on it does not by itself move the focus out
        // of the folder field.
        btnAbrir[size_t(i)]->setFocusPolicy(Qt::NoFocus);
        connect(btnAbrir[size_t(i)], &QPushButton::clicked, this, [this, i] { btnAbrir_Click(i); });
        fila->addWidget(etiCampo[size_t(i + 1)]);
        fila->addWidget(bdCampo[size_t(i)], 1);
        fila->addWidget(btnAbrir[size_t(i)]);
        v->addLayout(fila);
        // The command buttons at their places on the page.
        auto* zona = new QWidget(pagina);
        // The buttons are placed by hand and no layout counts them, so the area must reserve their
        // room itself: up to 4995 + 1905 = 6900 twips, plus a margin.
        zona->setMinimumSize(TwipsAPixeles(kIzquierdaNube + kAnchoNube) + 24, kAltoBoton + 16);
        v->addWidget(zona);
        v->addStretch(1);
        // The width is the larger of the planned one and the button's own hint, so that a wide
        // font does not cut the caption.
        auto colocar = [zona](QPushButton* b, int izquierda, int ancho) {
            b->setParent(zona);
            b->setGeometry(TwipsAPixeles(izquierda), 8, std::max(TwipsAPixeles(ancho), b->sizeHint().width()),
                           kAltoBoton);
        };
        if (i == 0) {
            btnZip = new QPushButton(QStringLiteral("&Iniciar Copia"), zona);
            btnZip->setObjectName(QStringLiteral("btnZip"));
            cmdNube = new QPushButton(QStringLiteral("Iniciar copia en la &Nube"), zona);
            cmdNube->setObjectName(QStringLiteral("cmdNube"));
            colocar(btnZip, kIzquierdaZip, kAnchoZip);
            colocar(cmdNube, kIzquierdaNube, kAnchoNube);
            // Stays hidden unless a cloud folder is configured, which is looked up further down.
            cmdNube->hide();
            connect(btnZip, &QPushButton::clicked, this, &frmCopiaSeguridad::btnZip_Click);
            connect(cmdNube, &QPushButton::clicked, this, &frmCopiaSeguridad::cmdNube_Click);
        } else {
            btnUnZip = new QPushButton(QStringLiteral("Iniciar &Restauración"), zona);
            btnUnZip->setObjectName(QStringLiteral("btnUnZip"));
            colocar(btnUnZip, kIzquierdaZip, kAnchoZip);
            connect(btnUnZip, &QPushButton::clicked, this, &frmCopiaSeguridad::btnUnZip_Click);
        }
        tabFichero->addTab(pagina, QString::fromUtf8(titulos[i]));
    }
    // QDialog would otherwise let Enter in a field press an auto-default button, and a copy or
    // restore could be started that way.
    for (QPushButton* b : {btnZip, cmdNube, btnUnZip})
        b->setAutoDefault(false);

    // The folders: the one stored, else the data folder's "COPIAS".
    QString carpeta = LeerConfiguracion(kGestion, kCarpetaSeguridad);
    // Just the default folder is created here. A stored folder is shown as it is, even if it no
    // longer exists, and the commands deal with that.
    if (carpeta.isEmpty()) {
        carpeta = CarpetaPorDefecto();
        QDir().mkpath(carpeta);
    }
    for (QLineEdit* c : bdCampo) {
        c->setText(carpeta);
        c->installEventFilter(this);
    }

    // The company's file and name, read through a handle of its own.
    try {
        etiNombre[0]->setText(FormatearValor(FicheroEmpresa));
        if (!FicheroEmpresa.isEmpty()) {
            dao::Database bd = dao::Database::OpenDatabase(FicheroEmpresa);
            dao::Recordset rs = bd.OpenRecordset(QStringLiteral("Datos Empresa"), dao::dbOpenTable);
            // An empty table has no current record to read, so the name then stays blank.
            if (!rs.Eof())
                etiNombre[1]->setText(FormatearValor(rs(QStringLiteral("Nombre"))));
            // Both are closed at once because a restore started from this window replaces the
            // company file by a rename, which fails while another handle in this process uses it.
            rs.Close();
            bd.Close();
        }
    } catch (const std::exception& e) {
        MostrarError(e);
    }

    // Both buttons move left together, so the pair keeps its spacing while making room for the
    // second one.
    if (!LeerConfiguracion(QStringLiteral("Opciones"), QStringLiteral("DirectorioNube")).isEmpty()) {
        cmdNube->show();
        const int desplazamiento = TwipsAPixeles(kDesplazamientoNube);
        for (QPushButton* b : {btnZip, cmdNube})
            b->move(b->x() - desplazamiento, b->y());
    }

    InstalarTeclasFormulario(this, true);
    new VistaPreviaTeclado(this, [this](QKeyEvent* e) {
        if (e->key() == Qt::Key_F1) {
            MostrarAyuda(objectName());
            return true;
        }
        // The keypad flag is masked out, and what remains must be Control alone: Ctrl+Shift+S does
        // not close the window.
        if (e->key() == Qt::Key_S && (e->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier) {
            close();
            return true;
        }
        return false;
    });
    // Installed on the application, since the mouse events needed for the hints go to the widget
    // under the pointer and not to this window.
    qApp->installEventFilter(this);
    RestablecerPuntero();
    resize(sizeHint().expandedTo(QSize(560, 0)));
    CentrarFormulario(this);
}

// Ends the filtering before the members that eventFilter reads are destroyed; the base class still
// tears down child widgets after this.
frmCopiaSeguridad::~frmCopiaSeguridad() { qApp->removeEventFilter(this); }

// Watches events without consuming them: whatever it does, the event goes on to the base class.
// The filter sits on the fields and on the application, so one FocusOut can arrive twice; storing
// the same text again changes nothing.
bool frmCopiaSeguridad::eventFilter(QObject* objeto, QEvent* evento)
{
    const QEvent::Type tipo = evento->type();
    if (tipo == QEvent::MouseMove || tipo == QEvent::Enter) {
        PistaBarraVentana(this, toolFichero, objeto, evento);
    } else if (tipo == QEvent::FocusOut && (objeto == bdCampo[0] || objeto == bdCampo[1])) {
        // Both fields keep one folder setting, an empty one too.
        GuardarConfiguracion(kGestion, kCarpetaSeguridad, static_cast<QLineEdit*>(objeto)->text());
    }
    return QDialog::eventFilter(objeto, evento);
}

void frmCopiaSeguridad::btnAbrir_Click(int indice) { ElegirCarpeta(bdCampo[size_t(indice)]); }

// The check shared by both copy commands, made before any question is asked. It tells the user
// what is missing and returns false, so callers just leave.
bool frmCopiaSeguridad::destinoIndicado()
{
    if (bdCampo[0]->text().isEmpty()) {
        informar(kSinDestino);
        return false;
    }
    if (FicheroEmpresa.isEmpty()) {
        informar(QStringLiteral("No hay ninguna empresa abierta."));
        return false;
    }
    return true;
}

void frmCopiaSeguridad::btnZip_Click()
{
    if (!destinoIndicado())
        return;
    const QString carpeta = bdCampo[0]->text();
    // The folder is not created here: a path that is missing or names a file gets the same notice
    // as an empty field.
    if (!QFileInfo(carpeta).isDir()) {
        informar(kSinDestino);
        return;
    }
    if (Mensaje(QStringLiteral("¿Desea iniciar el proceso?"), Botones::SiNo, Icono::Pregunta,
                QStringLiteral("Hacer Copia"))
        != Respuesta::Si)
        return;
    hacerCopia(NombreArchivoCopia(carpeta, FicheroEmpresa));
}

void frmCopiaSeguridad::cmdNube_Click()
{
    if (!destinoIndicado())
        return;
    // Read again at the click, as the setting may have changed since the constructor decided to
    // show the button; that is why an empty value is tested too.
    const QString nube = LeerConfiguracion(QStringLiteral("Opciones"), QStringLiteral("DirectorioNube"));
    // An archive goes only into a cloud folder that is there.
    if (nube.isEmpty() || !QFileInfo(nube).isDir()) {
        informar(QStringLiteral("No se encuentra la carpeta de la nube ") + nube + QLatin1Char('.'));
        return;
    }
    if (Mensaje(QStringLiteral("¿Desea iniciar el proceso?"), Botones::SiNo, Icono::Pregunta,
                QStringLiteral("Hacer Copia"))
        != Respuesta::Si)
        return;
    hacerCopia(NombreArchivoCopia(nube, FicheroEmpresa));
}

void frmCopiaSeguridad::hacerCopia(const QString& archivo)
{
    try {
        // Lives inside the try block so that it is destroyed before either the error box or the
        // success notice appears.
        const CursorEspera espera;
        ArchivarEmpresa(FicheroEmpresa, archivo);
    } catch (const std::exception& e) {
        MostrarFalloEmpresa(e, QStringLiteral("No se ha hecho la copia; la copia anterior, si la había, sigue como estaba"));
        return;
    }
    // Lets pending repaints through before the notice blocks the window. Other waiting events,
    // input included, are handled here as well.
    QCoreApplication::processEvents();
    informar(QStringLiteral("Copia realizada correctamente."));
}

// Checks just that a folder is given and a company is open. A missing folder or archive is left to
// DescomprimirZip, which throws, and the user sees it in the error box.
void frmCopiaSeguridad::btnUnZip_Click()
{
    const QString carpeta = bdCampo[1]->text();
    if (carpeta.isEmpty()) {
        informar(QStringLiteral("Debe especificar una carpeta de origen."));
        return;
    }
    // The archive is looked for under the open company's file name, so without a company there is
    // nothing to look for.
    if (FicheroEmpresa.isEmpty()) {
        informar(QStringLiteral("No hay ninguna empresa abierta."));
        return;
    }
    if (Mensaje(QStringLiteral("¿Desea iniciar el proceso?"), Botones::SiNo, Icono::Pregunta,
                QStringLiteral("Restaurar Copia"))
        != Respuesta::Si)
        return;
    // Covers the restore alone. Reloading the company's data comes after the block, because the
    // text of this error box says that the company is unchanged, and that no longer holds once the
    // file has been swapped.
    try {
        const CursorEspera espera;
        DescomprimirZip(NombreArchivoCopia(carpeta, FicheroEmpresa), FicheroEmpresa);
    } catch (const std::exception& e) {
        MostrarFalloEmpresa(e, QStringLiteral("No se ha restaurado la copia; la empresa sigue como estaba"));
        return;
    }
    // The shared state follows the restored company's record.
    CargarDatosEmpresa();
    QCoreApplication::processEvents();
    informar(QStringLiteral("Restauración realizada correctamente."));
}

} // namespace brv
