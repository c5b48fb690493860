/*
 * Builds the import window and drives its two runs, the import of one table and the carry-over of
 * pending items, both from the file named in bdCampo[0] into BaseDatosEmpresaAbierta. Browsing for
 * a file enables the run buttons and shows the source's data; a run then passes puedeEmpezar, asks
 * for confirmation and hands the work to a function that reports progress through a callback. Both
 * runs share the progress bar and end in a message of success or failure. A failure while the
 * constructor loads leaves CargaCorrecta false, and the window then closes as soon as it is shown.
 */
#include "company/ventanas/frmImportacionDatos.h"

#include "company/modImportacionDatos.h"
#include "company/ventanas/AvisosEmpresa.h"
#include "core/CursorEspera.h"
#include "core/Dialogos.h"
#include "core/ModGlobales.h"
#include "core/modErrores.h"
#include "core/modFormatos.h"
#include "core/ventanas/Teclado.h"
#include "core/ventanas/VentanaPrincipal.h"
#include "ui/SalidaCampo.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace brv {

namespace {

const QString kTituloImportacion = QStringLiteral("Importación de Datos de otras Empresas");
const QString kSinOrigen = QStringLiteral("Debe elegir alguna empresa de origen para importar.");
const QString kConfirmar = QStringLiteral("¿Confirma el inicio del proceso?");
const QString kFinalizada = QStringLiteral("Importación finalizada correctamente.");
// Also the minimum width of the browse button, which is why that one comes out square.
constexpr int kAltoBotonImportacion = 48;

QPushButton* Boton(const QString& texto, const char* nombre, QWidget* padre)
{
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setMinimumSize(120, kAltoBotonImportacion);
    b->setAutoDefault(false);
    return b;
}

// Both runs show this text when they fail, so it holds only as long as a failing run leaves the
// open company untouched. A run that stored part of its work before throwing would make it untrue.
const QString kNadaImportado = QStringLiteral("No se ha importado nada; la empresa abierta sigue como estaba");

} // namespace

// Builds the controls, connects them and only then loads. The connections come first, so filling
// comFichero already passes through comFichero_Click, and the load comes last because its failure
// has to find a complete window to report from.
frmImportacionDatos::frmImportacionDatos(QWidget* padre) : QWidget(padre)
{
    setObjectName(QStringLiteral("frmImportacionDatos"));
    setWindowTitle(kTituloImportacion);
    bdCampo.assign(1, nullptr);
    etiCampo.assign(2, nullptr);
    btnAbrir.assign(1, nullptr);

    auto* principal = new QVBoxLayout(this);

    // The source company: its file and what its record says.
    Frame3 = new QGroupBox(QStringLiteral("Empresa de origen"), this);
    auto* r3 = new QGridLayout(Frame3);
    etiCampo[0] = new QLabel(QStringLiteral("Fichero:"), Frame3);
    bdCampo[0] = new QLineEdit(Frame3);
    bdCampo[0]->setObjectName(QStringLiteral("bdCampo0"));
    bdCampo[0]->setMinimumHeight(36);
    etiCampo[0]->setBuddy(bdCampo[0]);
    btnAbrir[0] = new QPushButton(QStringLiteral("..."), Frame3);
    btnAbrir[0]->setObjectName(QStringLiteral("btnAbrir0"));
    btnAbrir[0]->setToolTip(QStringLiteral("Busca un archivo de empresa"));
    btnAbrir[0]->setMinimumSize(kAltoBotonImportacion, kAltoBotonImportacion);
    // Without a focus policy the click itself does not take the focus from the path field, so
    // pressing the button does not count as leaving that field.
    btnAbrir[0]->setFocusPolicy(Qt::NoFocus);
    r3->addWidget(etiCampo[0], 0, 0);
    r3->addWidget(bdCampo[0], 0, 1, 1, 3);
    r3->addWidget(btnAbrir[0], 0, 4);
    const char* const rotulos[] = {"Código:", "Nombre:", "R.Social:", "Año:"};
    for (int i = 0; i < 4; ++i) {
        etiNombre[size_t(i)] = new QLabel(Frame3);
        etiNombre[size_t(i)]->setObjectName(QStringLiteral("etiNombre%1").arg(i));
        etiNombre[size_t(i)]->setAutoFillBackground(true);
        etiNombre[size_t(i)]->setStyleSheet(QStringLiteral("background: white;"));
        etiNombre[size_t(i)]->setFrameShape(QFrame::StyledPanel);
        etiNombre[size_t(i)]->setMinimumHeight(28);
        // Two captioned values to a row, starting below the file row: i = 1 gives row 1, column 2
        // and i = 2 gives row 2, column 0. The right-hand value spans two columns so that it ends
        // level with the browse button in column 4.
        const int fila = 1 + i / 2, columna = (i % 2) * 2;
        r3->addWidget(new QLabel(QString::fromUtf8(rotulos[i]), Frame3), fila, columna);
        r3->addWidget(etiNombre[size_t(i)], fila, columna + 1, 1, i % 2 ? 2 : 1);
    }
    r3->setColumnStretch(1, 1);
    r3->setColumnStretch(3, 2);
    principal->addWidget(Frame3);

    // What to import and how.
    auto* medio = new QHBoxLayout;
    Frame1 = new QGroupBox(QStringLiteral("Datos a importar"), this);
    auto* r1 = new QVBoxLayout(Frame1);
    comFichero = new QComboBox(Frame1);
    comFichero->setObjectName(QStringLiteral("comFichero"));
    comFichero->setMinimumHeight(40);
    r1->addWidget(comFichero);
    r1->addStretch(1);
    medio->addWidget(Frame1, 2);
    Frame2 = new QGroupBox(QStringLiteral("Opciones"), this);
    auto* r2 = new QVBoxLayout(Frame2);
    chkPrecios = new QCheckBox(QStringLiteral("Solo actualizar Precios de Venta"), Frame2);
    chkPrecios->setObjectName(QStringLiteral("chkPrecios"));
    etiCampo[1] = new QLabel(QStringLiteral("Sobreescribir si el código del fichero de origen coincide:"), Frame2);
    etiCampo[1]->setWordWrap(true);
    comSobreescribir = new QComboBox(Frame2);
    comSobreescribir->setObjectName(QStringLiteral("comSobreescribir"));
    comSobreescribir->setMinimumHeight(40);
    etiCampo[1]->setBuddy(comSobreescribir);
    chkResumen = new QCheckBox(QStringLiteral("Mostrar resumen al finalizar"), Frame2);
    chkResumen->setObjectName(QStringLiteral("chkResumen"));
    chkResumen->setChecked(true);
    for (QWidget* w : std::initializer_list<QWidget*>{chkPrecios, etiCampo[1], comSobreescribir, chkResumen}) {
        // The cast gives null for the label and the list, so just the two switches get this
        // height; the list already has its own.
        if (qobject_cast<QCheckBox*>(w))
            w->setMinimumHeight(36);
        r2->addWidget(w);
    }
    medio->addWidget(Frame2, 3);
    principal->addLayout(medio);

    pbTraspaso = new QProgressBar(this);
    pbTraspaso->setObjectName(QStringLiteral("pbTraspaso"));
    pbTraspaso->setRange(0, 100);
    // The bar keeps its place while hidden, so nothing moves during a run.
    QSizePolicy sitio = pbTraspaso->sizePolicy();
    sitio.setRetainSizeWhenHidden(true);
    pbTraspaso->setSizePolicy(sitio);
    pbTraspaso->hide();
    principal->addWidget(pbTraspaso);

    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    btnProcesar = Boton(QStringLiteral("&Procesar"), "btnProcesar", this);
    btnCerrar = Boton(QStringLiteral("&Salir"), "btnCerrar", this);
    botones->addWidget(btnProcesar);
    botones->addWidget(btnCerrar);
    principal->addLayout(botones);

    // The carry-over.
    Frame4 = new QGroupBox(QStringLiteral("Importar datos de Pago o Cobro Pendientes de otra Empresa"), this);
    auto* r4 = new QHBoxLayout(Frame4);
    Label1 = new QLabel(
        QStringLiteral("Seleccione la empresa de origen a importar y después pulse el botón. En la actual empresa "
                       "abierta, se importarán todos los datos de Recibos de Clientes, Pagos a Empleados, Pagos a "
                       "Proveedores, Pagos a Representantes, Pagos de Notas de Compra y Cobros de Notas de Venta que "
                       "estén como Pendientes, así como los Albaranes de Compra y Venta aún no facturados. Los datos "
                       "que estén como Pagados o Facturados no se importarán. Los Albaranes, Pagos y Cobros actuales "
                       "no se eliminarán, es decir, los datos que se van a importar no serán sustituidos, sino que se "
                       "añadirán."),
        Frame4);
    Label1->setWordWrap(true);
    cmdComenzar = Boton(QStringLiteral("&Comenzar"), "cmdComenzar", Frame4);
    r4->addWidget(Label1, 1);
    r4->addWidget(cmdComenzar, 0, Qt::AlignVCenter);
    principal->addWidget(Frame4);
    principal->addStretch(1);

    // The run buttons wait for a file chosen with the browse button.
    btnProcesar->setEnabled(false);
    cmdComenzar->setEnabled(false);

    connect(btnAbrir[0], &QPushButton::clicked, this, [this] { btnAbrir_Click(0); });
    connect(comFichero, &QComboBox::currentIndexChanged, this, &frmImportacionDatos::comFichero_Click);
    connect(btnProcesar, &QPushButton::clicked, this, &frmImportacionDatos::btnProcesar_Click);
    connect(cmdComenzar, &QPushButton::clicked, this, &frmImportacionDatos::cmdComenzar_Click);
    connect(btnCerrar, &QPushButton::clicked, this, &frmImportacionDatos::btnCerrar_Click);
    // Leaving the path field reads the source again, which covers a path typed or corrected by
    // hand. An emptied field is passed over, so the four labels keep the last source shown.
    bdCampo[0]->installEventFilter(new FiltroSalidaCampo(this, [this](QObject*) {
        if (!bdCampo[0]->text().isEmpty())
            actualiza_emp_origen();
    }));

    // Filling the lists and opening the company's database count as one load: if either throws,
    // the error is shown and the window is marked as not loaded. The database is opened here only
    // when none is open yet and a company file is known.
    try {
        CargarListas();
        // Set before the database is opened; the catch below takes it back if that opening throws.
        CargaCorrecta = true;
        if (!BaseDatosEmpresaAbierta.isOpen() && !FicheroEmpresa.isEmpty())
            BaseDatosEmpresaAbierta = dao::Database::OpenDatabase(FicheroEmpresa);
    } catch (const std::exception& e) {
        CargaCorrecta = false;
        MostrarError(e);
    }
    InstalarTeclasFormulario(this, true);
    RestablecerPuntero();
    // As high as the contents ask for and at least 720 wide; the 0 puts no lower limit on the
    // height.
    resize(sizeHint().expandedTo(QSize(720, 0)));
    CentrarFormulario(this);
}

frmImportacionDatos::~frmImportacionDatos() = default;

// The close is queued with a zero timer so that it runs after the show event has been dealt with,
// not in the middle of it.
void frmImportacionDatos::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // A window whose load failed goes away at once.
    if (!CargaCorrecta)
        QTimer::singleShot(0, this, &QWidget::close);
}

// Refills both lists and selects their first entries. The closing call to comFichero_Click sets
// the price switch for the selected table without depending on whether the list reported a change
// of index.
void frmImportacionDatos::CargarListas()
{
    comFichero->clear();
    comFichero->addItems(TablasImportacion());
    comSobreescribir->clear();
    comSobreescribir->addItems(TextosSobreescritura());
    comFichero->setCurrentIndex(0);
    comSobreescribir->setCurrentIndex(0);
    comFichero_Click();
}

void frmImportacionDatos::informar(const QString& texto)
{
    Mensaje(texto, Botones::Aceptar, Icono::Informacion, kTituloImportacion);
}

// The labels are emptied before the file is read, so a file that cannot be read leaves them blank
// instead of showing the previous company beside the new path.
void frmImportacionDatos::actualiza_emp_origen()
{
    for (QLabel* l : etiNombre)
        l->clear();
    try {
        const EmpresaOrigen e = LeerEmpresaOrigen(bdCampo[0]->text());
        etiNombre[0]->setText(e.codigo);
        etiNombre[1]->setText(e.nombre);
        etiNombre[2]->setText(e.razonSocial);
        etiNombre[3]->setText(e.anio);
    } catch (const std::exception& e) {
        MostrarError(e);
    }
}

// A cancelled dialog gives an empty name and changes nothing. After a choice the focus is put in
// the path field and a Tab is sent, so the user ends on the control after it, as if the path had
// been typed.
void frmImportacionDatos::btnAbrir_Click(int indice)
{
    const QString fichero = ElegirFicheroAbrir(QStringLiteral("Abrir Empresa"), bdCampo[size_t(indice)]->text(),
                                               QStringLiteral("Archivos de empresa (??.mdb ??.MDB)"));
    if (fichero.isEmpty())
        return;
    bdCampo[size_t(indice)]->setText(fichero);
    btnProcesar->setEnabled(true);
    cmdComenzar->setEnabled(true);
    actualiza_emp_origen();
    bdCampo[size_t(indice)]->setFocus();
    EnviarTeclas(QStringLiteral("{TAB}"));
}

// The price-only choice exists for articles alone. For another table it is unticked as well as
// disabled, so coming back to "Articulos" finds it unticked. The literal has to equal the entry
// that TablasImportacion() gives, or the switch stays locked.
void frmImportacionDatos::comFichero_Click()
{
    const bool articulos = comFichero->currentText() == QLatin1String("Articulos");
    if (!articulos)
        chkPrecios->setChecked(false);
    chkPrecios->setEnabled(articulos);
}

// The order of the checks matters: the comparison with the open company uses
// BaseDatosEmpresaAbierta, so it comes after the check that it is open.
bool frmImportacionDatos::puedeEmpezar()
{
    const QString origen = bdCampo[0]->text();
    if (origen.isEmpty()) {
        informar(kSinOrigen);
        return false;
    }
    if (FicheroEmpresa.isEmpty() || !BaseDatosEmpresaAbierta.isOpen()) {
        informar(QStringLiteral("No hay ninguna empresa abierta."));
        return false;
    }
    if (EsLaMismaEmpresa(origen, BaseDatosEmpresaAbierta)) {
        informar(QStringLiteral("La empresa de origen es la empresa abierta. Elija el fichero de otra empresa."));
        return false;
    }
    return true;
}

// Undoes what the empezar callback shows. It also runs when the confirmation is refused, where
// there is nothing yet to undo.
void frmImportacionDatos::terminarProceso()
{
    BorrarMensajeEstado();
    pbTraspaso->hide();
    RestablecerPuntero();
}

void frmImportacionDatos::btnProcesar_Click()
{
    if (!puedeEmpezar())
        return;
    if (Mensaje(kConfirmar, Botones::SiNo, Icono::Pregunta, kTituloImportacion) != Respuesta::Si) {
        terminarProceso();
        return;
    }
    OpcionesImportacion o;
    o.tabla = comFichero->currentText();
    // A text that SobreescrituraDeTexto does not recognise is taken as Si, that is, as
    // overwriting.
    o.modo = SobreescrituraDeTexto(comSobreescribir->currentText()).value_or(Sobreescritura::Si);
    o.soloPrecios = chkPrecios->isEnabled() && chkPrecios->isChecked();
    o.preguntar = [](const QString& clave) {
        return Mensaje(PreguntaSobreescribir(clave), Botones::SiNo, Icono::Pregunta, kTituloImportacion) ==
               Respuesta::Si;
    };
    // The table name is copied into the callback, so the status text does not depend on o, the
    // object that holds this callback.
    o.empezar = [this, tabla = o.tabla] {
        pbTraspaso->setValue(0);
        pbTraspaso->show();
        MostrarMensajeEstado(QStringLiteral("Importando ") + tabla + QStringLiteral(" ... "));
    };
    o.progreso = [this](int p) { pbTraspaso->setValue(p); };
    long n = 0;
    try {
        // Declared inside the try block so that the wait cursor is gone before the failure box or
        // the final message appears.
        const CursorEspera espera;
        n = ImportarDatosEmpresa(bdCampo[0]->text(), BaseDatosEmpresaAbierta, o);
    } catch (const std::exception& e) {
        terminarProceso();
        MostrarFalloEmpresa(e, kNadaImportado);
        return;
    }
    terminarProceso();
    QString texto = kFinalizada;
    // With 12 articles imported and the summary ticked, the message gets a second line, "Total de
    // Articulos importados: 12".
    if (chkResumen->isChecked())
        texto += QStringLiteral("\nTotal de ") + o.tabla + QStringLiteral(" importados: ") + FormatearValor(qint32(n));
    informar(texto);
}

// The table list, the overwrite choice and the price switch play no part here; the source file and
// the open company are all that the carry-over gets. It sets no status message, so hiding the bar
// is enough to clear up on either way out.
void frmImportacionDatos::cmdComenzar_Click()
{
    if (!puedeEmpezar())
        return;
    if (Mensaje(kConfirmar, Botones::SiNo, Icono::Pregunta, kTituloImportacion) != Respuesta::Si)
        return;
    // Reset before it is shown, so the bar does not appear with the value that the last run left
    // in it.
    pbTraspaso->setValue(0);
    pbTraspaso->show();
    try {
        TraspasarPendientes(bdCampo[0]->text(), BaseDatosEmpresaAbierta, [this](int p) { pbTraspaso->setValue(p); });
    } catch (const std::exception& e) {
        pbTraspaso->hide();
        MostrarFalloEmpresa(e, kNadaImportado);
        return;
    }
    pbTraspaso->hide();
    informar(kFinalizada);
}

void frmImportacionDatos::btnCerrar_Click() { close(); }

} // namespace brv
