/*
 * Lists customer receipts, lets the user mark them and turns the marked ones into a bank file.
 * RecibosRemesa and marcas_ run in parallel, one mark per receipt; seleccionar replaces both and
 * ModeloListaRemesa shows them straight from the window. The creditor's data lives in the boxes,
 * is loaded per company at construction and saved on closing, and DatosAcreedor gathers it when
 * needed. cmdProcesar_Click settles interrupted remittances, builds the file in memory, then
 * writes it and marks its receipts through EmitirRemesa. After steps that may change receipts the
 * list is read again.
 */
#include "treasury/ventanas/frmEmisionRecibos.h"

#include "core/Dialogos.h"
#include "core/ModGlobales.h"
#include "core/Reloj.h"
#include "core/Rutas.h"
#include "core/modFicheros.h"
#include "core/modErrores.h"
#include "core/ventanas/AyudasFormulario.h"
#include "core/ventanas/Teclado.h"
#include "platform/print/Superficie.h"
#include "platform/settings/Configuracion.h"
#include "treasury/CuentaBancaria.h"
#include "treasury/EmisionRemesa.h"
#include "treasury/normaBanco.h"
#include "treasury/ventanas/frmCambioCuenta.h"
#include "ui/CampoFecha.h"
#include "ui/dialogs/ModCmnDlg.h"
#include "ui/printing/PrinterFlex.h"

#include <QAbstractListModel>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace brv {

// The rows of lstResultados: the header, then one row per listed receipt,
// each with its mark as a check box (the header's is always on and cannot
// be taken off).
class ModeloListaRemesa : public QAbstractListModel {
public:
    explicit ModeloListaRemesa(frmEmisionRecibos* ventana) : QAbstractListModel(ventana), v_(ventana) {}

    // The model keeps no rows of its own, so a full reset is what tells the view that the window's
    // vectors were replaced. Call it after both RecibosRemesa and marcas_ hold the new list.
    void recargar()
    {
        beginResetModel();
        endResetModel();
    }
    // Takes a row of the view, not a receipt index: receipt 0 is row 1. Naming the check role
    // alone tells the view that the text is unchanged.
    void cambiado(int fila) { emit dataChanged(index(fila), index(fila), {Qt::CheckStateRole}); }
    int rowCount(const QModelIndex& padre = QModelIndex()) const override
    {
        // An empty list has no rows at all, not even the header; three receipts give four rows.
        return padre.isValid() || v_->RecibosRemesa.empty() ? 0 : int(v_->RecibosRemesa.size()) + 1;
    }
    QVariant data(const QModelIndex& i, int rol) const override
    {
        // Row 0 is the header and row n shows receipt n - 1, which is why 1 is taken off below.
        const int fila = i.row();
        if (rol == Qt::DisplayRole)
            return fila == 0 ? CabeceraListaRemesa() : FilaListaRemesa(v_->RecibosRemesa[size_t(fila - 1)]);
        if (rol == Qt::CheckStateRole)
            return fila == 0 || v_->Marcado(fila - 1) ? Qt::Checked : Qt::Unchecked;
        if (rol == Qt::SizeHintRole) {
            // Rows a finger can mark on the salon's touch screen.
            const QFontMetrics m(v_->lstResultados->font());
            // The width is that of the row's own text plus 48 pixels of room for the check box.
            return QSize(m.horizontalAdvance(data(i, Qt::DisplayRole).toString()) + 48, 32);
        }
        return {};
    }
    Qt::ItemFlags flags(const QModelIndex& i) const override
    {
        // The mark changes by the row's click alone, so a click on its box counts once.
        return i.row() == 0 ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    }

private:
    // Not owned: the window is also the model's QObject parent, and the model reads its list,
    // marks and font through this pointer.
    frmEmisionRecibos* v_;
};

namespace {

const QString kSeccionOpciones = QStringLiteral("Opciones");
const QString kSeccionEmpresa = QStringLiteral("Empresa");

// Settings are kept per company by putting its code before the suffix: company "01" and
// "CarpetaBanco" read the key "01CarpetaBanco". An empty stored value counts as none, so a box
// saved empty comes back with the default.
QString ajusteEmpresa(const QString& seccion, const QString& sufijo, const QString& porDefecto = QString())
{
    const QString v = LeerConfiguracion(seccion, CodigoEmpresa + sufijo);
    return v.isEmpty() ? porDefecto : v;
}

// Writes under the same key that ajusteEmpresa reads, so a suffix has to be spelled alike on both
// sides.
void guardarAjusteEmpresa(const QString& seccion, const QString& sufijo, const QString& valor)
{
    GuardarConfiguracion(seccion, CodigoEmpresa + sufijo, valor);
}

// The limit also applies to later setText calls: a stored value longer than `largo` is cut when it
// is loaded into the box.
QLineEdit* caja(QWidget* padre, const char* nombre, int largo, const QString& texto = QString())
{
    auto* t = new QLineEdit(texto, padre);
    t->setObjectName(QString::fromLatin1(nombre));
    t->setMaxLength(largo);
    t->setMinimumHeight(36);
    return t;
}

QPushButton* boton(QWidget* padre, const char* nombre, const QString& texto)
{
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setMinimumSize(120, 48);
    return b;
}

} // namespace

// The order matters: construir makes the controls, cargarAjustes fills them, and only then can the
// identifier be worked out from the loaded IBAN and business code.
frmEmisionRecibos::frmEmisionRecibos(QWidget* padre) : QWidget(padre)
{
    setObjectName(QStringLiteral("frmEmisionRecibos"));
    setWindowTitle(QStringLiteral("Emisión de Recibos"));
    // comEstado_Click returns at once while this is false, so setting the initial state does not
    // read the receipts.
    VentanaCargada = false;
    construir();
    cargarAjustes();
    comEstado->setCurrentText(QStringLiteral("Pendiente"));
    VentanaCargada = true;
    for (QDateEdit* f : {txtFechaInicio, txtFechaFin, txtFechaVencimiento})
        f->setDate(Hoy());
    if (chkIdentificadorAcreedor->isChecked()) {
        // Setting this text also runs txtIdentificadorAcreedor_Change, which takes the business
        // code out of the identifier and puts it in its box, over the one loaded from the
        // settings.
        txtIdentificadorAcreedor->setText(ajusteEmpresa(kSeccionOpciones, QStringLiteral("IdentificadorAcreedor")));
    } else {
        // Needed even after the settings were loaded: when the stored business code is the "000"
        // already in the box, no change signal was sent and nothing has been computed yet.
        calcularIdentificador();
        // A branch kept without its IBAN: the country is asked at once.
        if (!txtSucursal->text().isEmpty() && txtIban->text().isEmpty())
            cmdCalculoIban_Click();
    }
    // The last text is read in pairs: Ñ becomes N, ñ becomes n, Ç becomes C and ç becomes c,
    // before the whole name is put in capitals.
    txtNombreAcreedor->setText(NormalizarTexto(EmpresaRazonSocial.left(70), kMayusculas, QString(),
                                               QStringLiteral("ÑNñnÇCçc")));
    // Keeps the opening size between 900x600 and 1000x660: a hint of 1200x500 opens at 1000x600.
    resize(sizeHint().expandedTo(QSize(900, 600)).boundedTo(QSize(1000, 660)));
    CentrarFormulario(this);
}

frmEmisionRecibos::~frmEmisionRecibos() = default;

// ------------------------------------------------------------------ building

void frmEmisionRecibos::construir()
{
    // Builds the controls and then connects them, so the initial texts given here run none of the
    // slots. The widgets have the window or one of its pages as parent, which deletes them.
    auto* principal = new QVBoxLayout(this);

    // Above the tabs: the format, the dates and the commands.
    auto* arriba = new QGridLayout;
    cmbFormato = new QComboBox(this);
    cmbFormato->setObjectName(QStringLiteral("cmbFormato"));
    cmbFormato->addItems({kFormato1914, kFormato1914Reducido});
    cmbFormato->setPlaceholderText(QStringLiteral("Selecciones un Cuaderno"));
    // Adding items to an empty combo selects the first one, so the choice is cleared afterwards;
    // the user has to pick a format before a file can be made.
    cmbFormato->setCurrentIndex(-1);
    cmbFormato->setMinimumHeight(40);
    auto fecha = [this](const char* nombre) {
        auto* f = new CampoFecha(this);
        f->setObjectName(QString::fromLatin1(nombre));
        f->setMinimumHeight(40);
        return f;
    };
    txtFechaInicio = fecha("txtFechaInicio");
    txtFechaFin = fecha("txtFechaFin");
    // This date goes into the file as the collection date and into the printed heading. The other
    // two limit which receipts are selected.
    txtFechaVencimiento = fecha("txtFechaVencimiento");
    lblFecha = new QLabel(QStringLiteral("F. Emisión Remesa:"), this);
    lblFecha->setObjectName(QStringLiteral("lblFecha"));
    arriba->addWidget(new QLabel(QStringLiteral("Formato:"), this), 0, 0);
    arriba->addWidget(cmbFormato, 0, 1);
    arriba->addWidget(lblFecha, 0, 2);
    arriba->addWidget(txtFechaVencimiento, 0, 3);
    arriba->addWidget(new QLabel(QStringLiteral("F. Inicio:"), this), 1, 0);
    arriba->addWidget(txtFechaInicio, 1, 1);
    arriba->addWidget(new QLabel(QStringLiteral("F. Fin:"), this), 1, 2);
    arriba->addWidget(txtFechaFin, 1, 3);
    cmdMostrar = boton(this, "cmdMostrar", QStringLiteral("&Mostrar en pantalla"));
    cmdProcesar = boton(this, "cmdProcesar", QStringLiteral("&Procesar"));
    btnImprimir = boton(this, "btnImprimir", QStringLiteral("&Imprimir"));
    btnSalir = boton(this, "btnSalir", QStringLiteral("&Salir"));
    // Stays disabled until seleccionar has listed at least one receipt.
    cmdProcesar->setEnabled(false);
    auto* ordenes = new QGridLayout;
    ordenes->addWidget(cmdMostrar, 0, 0);
    ordenes->addWidget(cmdProcesar, 0, 1);
    ordenes->addWidget(btnImprimir, 1, 0);
    ordenes->addWidget(btnSalir, 1, 1);
    arriba->addLayout(ordenes, 0, 5, 2, 1);
    arriba->setColumnStretch(4, 1);
    principal->addLayout(arriba);
    pbListados = new QProgressBar(this);
    pbListados->setObjectName(QStringLiteral("pbListados"));
    // Used in coarse steps: 0 at the start, 50 once the file is built in memory, 100 once
    // EmitirRemesa has returned.
    pbListados->setRange(0, 100);
    pbListados->hide();
    principal->addWidget(pbListados);

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    principal->addWidget(SSTab1, 1);

    // "Recibos": the state, the list and its totals, the folder.
    auto* recibos = new QWidget(SSTab1);
    auto* r = new QGridLayout(recibos);
    comEstado = new QComboBox(recibos);
    comEstado->setObjectName(QStringLiteral("comEstado"));
    comEstado->addItems({QStringLiteral("Todos"), QStringLiteral("Pendiente"), QStringLiteral("Pagado"),
                         QStringLiteral("Remesa")});
    comEstado->setMinimumHeight(40);
    r->addWidget(new QLabel(QStringLiteral("Estado:"), recibos), 0, 0);
    r->addWidget(comEstado, 0, 1);
    bdCampo = caja(recibos, "bdCampo", 250);
    cmdExaminar = new QPushButton(QStringLiteral("..."), recibos);
    cmdExaminar->setObjectName(QStringLiteral("cmdExaminar"));
    cmdExaminar->setToolTip(QStringLiteral("Busca la carpeta del fichero para el banco"));
    cmdExaminar->setMinimumSize(48, 40);
    r->addWidget(new QLabel(QStringLiteral("Carpeta:"), recibos), 0, 2);
    r->addWidget(bdCampo, 0, 3);
    r->addWidget(cmdExaminar, 0, 4);
    lstResultados = new QListView(recibos);
    lstResultados->setObjectName(QStringLiteral("lstResultados"));
    modelo_ = new ModeloListaRemesa(this);
    lstResultados->setModel(modelo_);
    // Lets the view take one size for all rows instead of measuring each; the height hint is 32
    // for header and receipts alike.
    lstResultados->setUniformItemSizes(true);
    // What is chosen is held in marcas_ and shown by the check boxes, so the view's own selection
    // is switched off.
    lstResultados->setSelectionMode(QAbstractItemView::NoSelection);
    const QString lucida = QStringLiteral("Lucida Console");
    // A row is one string with its columns inside it, so the header and the receipts line up only
    // in a fixed-width font.
    lstResultados->setFont(QFont(QFontDatabase::hasFamily(lucida) ? lucida : FamiliaAnchoFijo(), 9));
    r->addWidget(lstResultados, 1, 0, 1, 5);
    txtNumeroMarcados = caja(recibos, "txtNumeroMarcados", 20);
    txtImporteMarcados = caja(recibos, "txtImporteMarcados", 30);
    for (QLineEdit* t : {txtNumeroMarcados, txtImporteMarcados}) {
        // The totals are results of mostrarTotales and are not for typing.
        t->setEnabled(false);
        t->setAlignment(Qt::AlignRight);
    }
    auto* totales = new QHBoxLayout;
    totales->addStretch(1);
    totales->addWidget(new QLabel(QStringLiteral("Total marcados:"), recibos));
    totales->addWidget(txtNumeroMarcados);
    totales->addWidget(new QLabel(QStringLiteral("Total Importe:"), recibos));
    totales->addWidget(txtImporteMarcados);
    r->addLayout(totales, 2, 0, 1, 5);
    r->setColumnStretch(3, 1);
    SSTab1->addTab(recibos, QStringLiteral("Recibos"));

    // "Configuración": the creditor's account, name, identifier and options.
    auto* configuracion = new QWidget(SSTab1);
    auto* c = new QGridLayout(configuracion);
    auto* bancarios = new QGroupBox(QStringLiteral("&Datos Bancarios"), configuracion);
    bancarios->setObjectName(QStringLiteral("frmDatosBancarios"));
    auto* b = new QGridLayout(bancarios);
    // These zeros last only until cargarAjustes runs: a part with no stored setting is then set to
    // empty.
    txtIban = caja(bancarios, "txtIban", 4, QStringLiteral("0000"));
    txtEntidad = caja(bancarios, "txtEntidad", 4, QStringLiteral("0000"));
    txtSucursal = caja(bancarios, "txtSucursal", 4, QStringLiteral("0000"));
    txtDC = caja(bancarios, "txtDC", 2, QStringLiteral("00"));
    txtCuenta = caja(bancarios, "txtCuenta", 10, QStringLiteral("0000000000"));
    int columna = 0;
    for (const auto& [t, titulo] : {std::pair{txtIban, "IBAN:"}, std::pair{txtEntidad, "Entidad"},
                                   std::pair{txtSucursal, "Sucursal"}, std::pair{txtDC, "DC"},
                                   std::pair{txtCuenta, "Cuenta"}}) {
        b->addWidget(new QLabel(QString::fromUtf8(titulo), bancarios), 0, columna);
        b->addWidget(t, 1, columna++);
    }
    // The IBAN box is left out of the numeric filter because its prefix begins with the two
    // letters of the country.
    for (QLineEdit* t : {txtEntidad, txtSucursal, txtDC, txtCuenta})
        InstalarFiltroCampo(t, TipoCampo::Numerico);
    cmdCalculoIban = boton(bancarios, "cmdCalculoIban", QStringLiteral("Calcular IBAN"));
    b->addWidget(cmdCalculoIban, 1, columna);
    c->addWidget(bancarios, 0, 0, 1, 3);
    txtNombreAcreedor = caja(configuracion, "txtNombreAcreedor", 70);
    txtNombreAcreedor->setEnabled(false);
    txtIdentificadorAcreedor = caja(configuracion, "txtIdentificadorAcreedor", 70);
    // chkIdentificadorAcreedor_Click opens this box when the user chooses an identifier of their
    // own, and closes it again otherwise.
    txtIdentificadorAcreedor->setEnabled(false);
    chkIdentificadorAcreedor = new QCheckBox(QStringLiteral("Identificador Personalizado"), configuracion);
    chkIdentificadorAcreedor->setObjectName(QStringLiteral("chkIdentificadorAcreedor"));
    chkIdentificadorAcreedor->setMinimumHeight(40);
    txtCodigoComercialAcreedor = caja(configuracion, "txtCodigoComercialAcreedor", 3, QStringLiteral("000"));
    chk_RellenarBic = new QCheckBox(QStringLiteral("Rellenar Bic con X"), configuracion);
    chk_RellenarBic->setObjectName(QStringLiteral("chk_RellenarBic"));
    chk_RellenarBic->setMinimumHeight(40);
    c->addWidget(new QLabel(QStringLiteral("Nombre Acreedor:"), configuracion), 1, 0);
    c->addWidget(txtNombreAcreedor, 1, 1, 1, 2);
    c->addWidget(new QLabel(QStringLiteral("Identificador del Acreedor:"), configuracion), 2, 0);
    c->addWidget(txtIdentificadorAcreedor, 2, 1);
    c->addWidget(chkIdentificadorAcreedor, 2, 2);
    c->addWidget(new QLabel(QStringLiteral("Codigo Comercial Acreedor:"), configuracion), 3, 0);
    c->addWidget(txtCodigoComercialAcreedor, 3, 1, Qt::AlignLeft);
    c->addWidget(chk_RellenarBic, 4, 1);
    c->setRowStretch(5, 1);
    c->setColumnStretch(1, 1);
    SSTab1->addTab(configuracion, QStringLiteral("Configuración"));

    connect(cmdMostrar, &QPushButton::clicked, this, &frmEmisionRecibos::cmdMostrar_Click);
    connect(cmdProcesar, &QPushButton::clicked, this, &frmEmisionRecibos::cmdProcesar_Click);
    connect(btnImprimir, &QPushButton::clicked, this, &frmEmisionRecibos::btnImprimir_Click);
    connect(btnSalir, &QPushButton::clicked, this, &QWidget::close);
    connect(cmdExaminar, &QPushButton::clicked, this, &frmEmisionRecibos::cmdExaminar_Click);
    connect(cmdCalculoIban, &QPushButton::clicked, this, &frmEmisionRecibos::cmdCalculoIban_Click);
    // toggled is also sent when setChecked changes the state from code, so loading a stored "1"
    // enables the identifier box without further steps.
    connect(chkIdentificadorAcreedor, &QCheckBox::toggled, this, &frmEmisionRecibos::chkIdentificadorAcreedor_Click);
    connect(txtCodigoComercialAcreedor, &QLineEdit::textChanged, this,
            &frmEmisionRecibos::txtCodigoComercialAcreedor_Change);
    connect(txtIdentificadorAcreedor, &QLineEdit::textChanged, this,
            &frmEmisionRecibos::txtIdentificadorAcreedor_Change);
    // activated comes from the user's choice alone; setCurrentText in the constructor does not
    // send it.
    connect(comEstado, &QComboBox::activated, this, &frmEmisionRecibos::comEstado_Click);
    connect(lstResultados, &QListView::clicked, this, [this](const QModelIndex& i) { lstResultados_Click(i.row()); });
    connect(lstResultados, &QListView::doubleClicked, this,
            [this](const QModelIndex& i) { lstResultados_DblClick(i.row()); });
    // The filter on the account box catches the moment it loses the focus; the one on the window
    // itself catches Esc, which arrives here when the focused control does not use it.
    txtCuenta->installEventFilter(this);
    installEventFilter(this);
}

bool frmEmisionRecibos::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == txtCuenta && evento->type() == QEvent::FocusOut) {
        const auto razon = static_cast<QFocusEvent*>(evento)->reason();
        // Switching to another window or opening a popup menu is not the end of typing, so the
        // control digits are not checked then. Moving to another box with Tab or the mouse does
        // check them.
        if (razon != Qt::ActiveWindowFocusReason && razon != Qt::PopupFocusReason)
            txtCuenta_LostFocus();
    } else if (objeto == this && evento->type() == QEvent::KeyPress
               && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Escape) {
        // Esc is the "&Salir" button.
        close();
        return true;
    }
    // Losing the focus falls through to here, so the box still handles the event after the check;
    // Esc was answered above with true and goes no further.
    return QWidget::eventFilter(objeto, evento);
}

// ------------------------------------------------------------------ settings

void frmEmisionRecibos::cargarAjustes()
{
    // One try covers all the settings: if a read fails, the boxes not yet reached keep what
    // construir gave them and the window still opens.
    try {
        chkIdentificadorAcreedor->setChecked(
            ajusteEmpresa(kSeccionOpciones, QStringLiteral("chkIdentificadorAcreedor"), QStringLiteral("0"))
            == QLatin1String("1"));
        // Without a stored folder the data folder is proposed.
        bdCampo->setText(ajusteEmpresa(kSeccionEmpresa, QStringLiteral("CarpetaBanco"), CarpetaDatos()));
        // The account is loaded before the business code on purpose: a changed code recomputes the
        // identifier at once, and that takes the country from the IBAN box.
        const std::pair<QLineEdit*, const char*> cuenta[] = {{txtIban, "ibanRemesaRecibos"},
                                                             {txtEntidad, "EntidadRemesaRecibos"},
                                                             {txtSucursal, "SucursalRemesaRecibos"},
                                                             {txtDC, "DCRemesaRecibos"},
                                                             {txtCuenta, "CuentaRemesaRecibos"}};
        for (const auto& [t, sufijo] : cuenta)
            t->setText(ajusteEmpresa(kSeccionOpciones, QString::fromLatin1(sufijo)));
        txtCodigoComercialAcreedor->setText(
            ajusteEmpresa(kSeccionOpciones, QStringLiteral("CodigoComercialAcreedor"), QStringLiteral("000")));
    } catch (const std::exception& e) {
        MostrarError(e);
    }
}

void frmEmisionRecibos::guardarAjustes()
{
    // Settings are written one after another, so a failure part-way keeps those already stored.
    // The error is shown and not passed on, which lets closeEvent finish.
    try {
        guardarAjusteEmpresa(kSeccionOpciones, QStringLiteral("chkIdentificadorAcreedor"),
                             chkIdentificadorAcreedor->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
        guardarAjusteEmpresa(kSeccionEmpresa, QStringLiteral("CarpetaBanco"), bdCampo->text());
        // The suffixes must match those in cargarAjustes, or a value would be saved under a key
        // that is not read back.
        const std::pair<QLineEdit*, const char*> campos[] = {{txtIban, "ibanRemesaRecibos"},
                                                             {txtEntidad, "EntidadRemesaRecibos"},
                                                             {txtSucursal, "SucursalRemesaRecibos"},
                                                             {txtDC, "DCRemesaRecibos"},
                                                             {txtCuenta, "CuentaRemesaRecibos"},
                                                             {txtCodigoComercialAcreedor, "CodigoComercialAcreedor"}};
        for (const auto& [t, sufijo] : campos)
            guardarAjusteEmpresa(kSeccionOpciones, QString::fromLatin1(sufijo), t->text());
        // A hand-typed identifier is kept only while it is the one in use.
        if (chkIdentificadorAcreedor->isChecked())
            guardarAjusteEmpresa(kSeccionOpciones, QStringLiteral("IdentificadorAcreedor"),
                                 txtIdentificadorAcreedor->text());
    } catch (const std::exception& e) {
        MostrarError(e);
    }
}

// Closing is accepted even when the settings could not be saved, so a failing store cannot trap
// the user in the window.
void frmEmisionRecibos::closeEvent(QCloseEvent* evento)
{
    guardarAjustes();
    evento->accept();
}

// ------------------------------------------------------------------ the creditor

void frmEmisionRecibos::calcularIdentificador()
{
    // The country is the first two characters of the IBAN box. With "ES" there, the code "000" and
    // the tax number "B12345678" the box shows "ES97-000-B12345678".
    txtIdentificadorAcreedor->setText(
        CalcularIdentificadorAcreedor(EmpresaNIF, txtCodigoComercialAcreedor->text(), txtIban->text().left(2), true));
}

// Ticking the box keeps the computed identifier as a starting point for typing. Clearing it
// discards what was typed, puts the business code back to "000" and computes the identifier anew.
void frmEmisionRecibos::chkIdentificadorAcreedor_Click()
{
    if (chkIdentificadorAcreedor->isChecked()) {
        txtIdentificadorAcreedor->setEnabled(true);
        return;
    }
    txtIdentificadorAcreedor->setEnabled(false);
    txtCodigoComercialAcreedor->setEnabled(true);
    txtCodigoComercialAcreedor->setText(QStringLiteral("000"));
    // Called directly because setting "000" over "000" sends no change signal.
    calcularIdentificador();
}

// With a personal identifier the dependence is reversed: the code is taken from the identifier, so
// typing a code must not overwrite it.
void frmEmisionRecibos::txtCodigoComercialAcreedor_Change()
{
    if (!chkIdentificadorAcreedor->isChecked())
        calcularIdentificador();
}

// Acts on a personal identifier alone, so the texts set by calcularIdentificador do not feed back
// into the business code.
void frmEmisionRecibos::txtIdentificadorAcreedor_Change()
{
    if (!chkIdentificadorAcreedor->isChecked())
        return;
    const QString limpio = NormalizarTexto(txtIdentificadorAcreedor->text(), kMismoCaso, QStringLiteral(" -/"), QString());
    // More than six characters are needed for the code to be whole: "ES97-000-B12345678" is
    // cleaned to "ES97000B12345678", and the three characters after the first four are "000".
    if (limpio.size() > 6) {
        // Keeps txtCodigoComercialAcreedor_Change from running in answer to this very update.
        const QSignalBlocker sin(txtCodigoComercialAcreedor);
        txtCodigoComercialAcreedor->setText(limpio.mid(4, 3));
    }
}

void frmEmisionRecibos::txtCuenta_LostFocus()
{
    // The padded parts serve the check alone: "49" is tested as "0049" but stays "49" in its box.
    // DC is passed as typed.
    const CuentaBancaria c{txtEntidad->text().rightJustified(4, QLatin1Char('0')),
                           txtSucursal->text().rightJustified(4, QLatin1Char('0')), txtDC->text(),
                           txtCuenta->text().rightJustified(10, QLatin1Char('0'))};
    const RevisionDigitosControl r = RevisarDigitosControl(
        c, LeerConfiguracion(QStringLiteral("Opciones"), QStringLiteral("ComprobarDC")) == QLatin1String("Si"));
    // The check returns digits here when it has some to fill in; an empty text leaves the box
    // untouched.
    if (!r.escribir.isEmpty())
        txtDC->setText(r.escribir);
    // Typed digits are told, never replaced.
    if (r.error)
        Mensaje(kErrorDigitoControl, Botones::Aceptar, Icono::Critico, windowTitle());
}

void frmEmisionRecibos::cmdCalculoIban_Click()
{
    // When no prefix comes back the IBAN box keeps its text.
    if (const std::optional<QString> prefijo = PedirPrefijoIban(
            txtEntidad->text() + txtSucursal->text() + txtDC->text() + txtCuenta->text(), windowTitle()))
        txtIban->setText(*prefijo);
    // A new prefix may bring another country, which enters both the identifier and its check
    // digits.
    if (!chkIdentificadorAcreedor->isChecked())
        calcularIdentificador();
}

void frmEmisionRecibos::cmdExaminar_Click()
{
    const QString carpeta = ElegirCarpetaDialogo(QStringLiteral("Seleccione una carpeta:"), bdCampo->text());
    // An empty answer leaves the folder as it was; a chosen one is stored when the window closes.
    if (!carpeta.isEmpty())
        bdCampo->setText(carpeta);
}

AcreedorRemesa frmEmisionRecibos::DatosAcreedor() const
{
    AcreedorRemesa a;
    // With nothing selected the placeholder's text is passed on. It is neither of the two format
    // names, so IdentificadorFormato gives nothing and cmdProcesar_Click asks for a format.
    a.formato = cmbFormato->currentIndex() < 0 ? cmbFormato->placeholderText() : cmbFormato->currentText();
    a.fechaCobro = txtFechaVencimiento->date();
    a.iban = txtIban->text();
    a.entidad = txtEntidad->text();
    a.sucursal = txtSucursal->text();
    a.dc = txtDC->text();
    a.cuenta = txtCuenta->text();
    a.nombre = txtNombreAcreedor->text();
    a.identificadorPersonalizado = chkIdentificadorAcreedor->isChecked();
    // Carries the separators the box shows; IdentificadorAcreedorFichero takes them out for the
    // file.
    a.identificador = txtIdentificadorAcreedor->text();
    a.codigoComercial = txtCodigoComercialAcreedor->text();
    a.rellenarBic = chk_RellenarBic->isChecked();
    return a;
}

// ------------------------------------------------------------------ the list

bool frmEmisionRecibos::Marcado(int i) const
{
    // An index outside the list counts as unmarked, so callers need not check it first.
    return i >= 0 && size_t(i) < marcas_.size() && marcas_[size_t(i)];
}

// `i` counts receipts from 0, without the header. An index outside the list is ignored; otherwise
// the row's check box and the totals are refreshed together with the mark.
void frmEmisionRecibos::Marcar(int i, bool marcado)
{
    if (i < 0 || size_t(i) >= marcas_.size())
        return;
    marcas_[size_t(i)] = marcado;
    modelo_->cambiado(i + 1);
    mostrarTotales();
}

ListaRecibosRemesa frmEmisionRecibos::RecibosMarcados() const
{
    // Copies the receipts in the order of the list, which becomes the order of the debits in the
    // file.
    ListaRecibosRemesa r;
    for (size_t i = 0; i < RecibosRemesa.size(); ++i)
        if (Marcado(int(i)))
            r.push_back(RecibosRemesa[i]);
    return r;
}

void frmEmisionRecibos::mostrarTotales()
{
    // The totals are worked out afresh from the whole list instead of being adjusted by one
    // receipt, so the same method serves after a single mark and after a reload.
    const TotalesRemesa t = TotalesMarcados(RecibosRemesa, marcas_, MonedaPrincipal, CambioMonedaSecundaria);
    TotalRecibosMarcados = t.numero;
    TotalImporteMarcado = t.unidades;
    txtNumeroMarcados->setText(QString::number(t.numero));
    txtImporteMarcados->setText(TextoUnidades(t.unidades, MonedaPrincipal));
}

void frmEmisionRecibos::seleccionar(const std::function<bool(const ReciboRemesa&)>& porDefecto)
{
    // Read into a local first, so that a failure leaves the list, the marks and the totals on
    // screen agreeing with each other.
    SeleccionRemesa s;
    try {
        s = SeleccionarRecibosRemesa(BaseDatosEmpresaAbierta, comEstado->currentText(), txtFechaInicio->date(),
                                     txtFechaFin->date());
    } catch (const std::exception& e) {
        // A selection that cannot be read is told; the list stays as it was.
        MostrarError(e);
        return;
    }
    // What the user left marked or unmarked stays so for the receipts listed again.
    QHash<QString, bool> anteriores;
    // Keyed by receipt number, because a receipt may stand at another position after the reload.
    // This has to run while RecibosRemesa and marcas_ still hold the old list.
    for (size_t i = 0; i < RecibosRemesa.size(); ++i)
        anteriores.insert(RecibosRemesa[i].NumeroRecibo, Marcado(int(i)));
    HayRecibosSinDatosBancarios = false;
    pbListados->setValue(0);
    pbListados->show();
    // `porDefecto` is the starting mark for receipts that were not listed before; the two callers
    // differ in that rule alone.
    marcas_ = MarcasTrasRecarga(s.recibos, anteriores, porDefecto);
    // Only receipts new to the list raise the warning, so reading the same list again does not
    // repeat it.
    for (size_t i = 0; i < s.recibos.size(); ++i)
        if (!anteriores.contains(s.recibos[i].NumeroRecibo) && !TieneDatosBancarios(s.recibos[i]))
            HayRecibosSinDatosBancarios = true;
    // Moved after the loops above have finished with s.recibos; the two lists of left-out receipts
    // in `s` are untouched and are still used below.
    RecibosRemesa = std::move(s.recibos);
    NumeroRecibosListados = qint32(RecibosRemesa.size());
    // Both vectors now belong to the new list, so the view may ask for rows again.
    modelo_->recargar();
    mostrarTotales();
    pbListados->setValue(100);
    pbListados->hide();
    // The messages wait until here because a message box lets the view repaint, and by now list,
    // marks and totals match.
    if (HayRecibosSinDatosBancarios)
        Mensaje(QStringLiteral("ATENCIÓN, HAY FILAS DE RECIBOS NO MARCADAS DEBIDO A QUE ESOS RECIBOS TIENEN LOS DATOS "
                               "BANCARIOS INCOMPLETOS."),
                Botones::Aceptar, Icono::Informacion, QStringLiteral("Aviso"));
    if (const QString fuera = TextoRecibosSinImporte(s.sinImporte); !fuera.isEmpty())
        Mensaje(fuera, Botones::Aceptar, Icono::Informacion, windowTitle());
    if (const QString fuera = TextoRecibosNoCobrables(s.noCobrables); !fuera.isEmpty())
        Mensaje(fuera, Botones::Aceptar, Icono::Exclamacion, windowTitle());
    if (!RecibosRemesa.empty())
        cmdProcesar->setEnabled(true);
}

void frmEmisionRecibos::cmdMostrar_Click()
{
    // Receipts listed for the first time start marked when their bank data is complete.
    seleccionar(TieneDatosBancarios);
}

void frmEmisionRecibos::comEstado_Click()
{
    if (!VentanaCargada)
        return;
    const QString estado = comEstado->currentText();
    // The state is copied into the function, so the rule for new receipts uses the state chosen at
    // this click.
    seleccionar([estado](const ReciboRemesa& r) { return MarcadoTrasCambioEstado(r, estado); });
}

void frmEmisionRecibos::lstResultados_Click(int fila)
{
    // The header stays marked and counts for nothing.
    if (fila >= 1)
        Marcar(fila - 1, !Marcado(fila - 1));
}

void frmEmisionRecibos::lstResultados_DblClick(int fila)
{
    // The header has no account to change. The last valid row equals the number of receipts, since
    // row n is receipt n - 1.
    if (fila < 1 || size_t(fila) > RecibosRemesa.size())
        return;
    // The double click's first click changed the mark: it goes back.
    Marcar(fila - 1, !Marcado(fila - 1));
    // A copy, not a reference: reading the list again at the end replaces RecibosRemesa.
    const ReciboRemesa r = RecibosRemesa[size_t(fila - 1)];
    frmCambioCuenta dialogo(this);
    dialogo.Recibo = ConvertirTextoALong(r.NumeroRecibo);
    // The receipt's own account is shown as the text to correct; a part that is empty stays empty
    // in its box.
    dialogo.txtEntidadFila->setText(r.Entidad);
    dialogo.txtSucursalFila->setText(r.Sucursal);
    dialogo.txtDCFila->setText(r.DC);
    dialogo.txtCuentaFila->setText(r.Cuenta);
    dialogo.exec();
    // The list is read again whether the dialog was accepted or cancelled; the marks are carried
    // over by receipt number, including this receipt's.
    cmdMostrar_Click();
}

// ------------------------------------------------------------------ printing

void frmEmisionRecibos::RellenarRejillaListado()
{
    // The namespace is spelled out because this method has the same name as the free function and
    // would otherwise hide it. The grid gets the current marks and freshly computed totals.
    gridListados = brv::RellenarRejillaListado(
        RecibosRemesa, marcas_, TotalesMarcados(RecibosRemesa, marcas_, MonedaPrincipal, CambioMonedaSecundaria),
        MonedaPrincipal);
}

void frmEmisionRecibos::btnImprimir_Click()
{
    // The grid is rebuilt for each printing, so the paper follows the marks as they stand now and
    // not those of an earlier run.
    RellenarRejillaListado();
    EleccionImpresora eleccion;
    // Leaving the printer dialog without a choice ends here, before anything is sent to print.
    if (!mostrarDialogoImpresora(0, 1, eleccion))
        return;
    PrinterFlex p;
    p.TextEncabezado1 = QStringLiteral("EMISIÓN DE RECIBOS SEGÚN NORMA 19 CORRESPONDIENTE AL ")
                        + txtFechaVencimiento->date().toString(QStringLiteral("dd-MM-yyyy"));
    p.SizeEncabezado1 = 14;
    p.CentrarEncabezado2 = true;
    p.SizeEncabezado2 = 12;
    p.TextPiePagina = QStringLiteral("         Fecha: ") + Hoy().toString(QStringLiteral("dd/MM/yy"));
    p.SizePiePagina = 10;
    p.Orientacion = 2;
    p.AjustarColumnas = true;
    p.FinDocumento = true;
    p.Impresora = eleccion;
    p.ImprimirFlexGrid(*gridListados);
}

// ------------------------------------------------------------------ the file

void frmEmisionRecibos::cmdProcesar_Click()
{
    // The steps run from harmless to lasting: name, format, interrupted remittances, building in
    // memory, the question about replacing, and then writing and marking. A stop before
    // EmitirRemesa leaves the file and the marked receipts as they were.
    const QString sufijo = QStringLiteral("NombreRemesa");
    QString nombre;
    try {
        const std::optional<QString> r = PedirTextoDialogo(QStringLiteral("Nombre de la Remesa"),
                                                           QStringLiteral("Nombre Remesa"),
                                                           ajusteEmpresa(kSeccionOpciones, sufijo, QStringLiteral("Remesa")));
        // The debug trace (Opciones\Debug "1") names the points the run passes.
        MensajeDepuracion(QStringLiteral("nombre remesa"));
        // No answer and an empty name both end the run without a message.
        if (!r || r->isEmpty())
            return;
        nombre = *r;
        if (const QString motivo = MotivoNombreFicheroNoValido(nombre); !motivo.isEmpty()) {
            Mensaje(motivo, Botones::Aceptar, Icono::Exclamacion, windowTitle());
            return;
        }
        MensajeDepuracion(QStringLiteral("salvar opciones"));
        // The name is kept before the file is made, so it is offered again next time even if this
        // run stops later.
        guardarAjusteEmpresa(kSeccionOpciones, sufijo, nombre);
        for (int i = 1; i <= 4; ++i)
            MensajeDepuracion(QStringLiteral("Fichero datos %1").arg(i));
    } catch (const std::exception& e) {
        MostrarError(e);
        return;
    }
    // Taken once, so the collection date given to EmitirRemesa is the very one written into the
    // records.
    const AcreedorRemesa acreedor = DatosAcreedor();
    if (!IdentificadorFormato(acreedor.formato)) {
        Mensaje(QStringLiteral("Seleccione un formato"), Botones::Aceptar, Icono::Ninguno);
        return;
    }
    // A remittance that stopped before it ended is settled and told first;
    // the list is read again, as its receipts may be among those shown.
    try {
        const std::vector<RemesaInterrumpida> interrumpidas = RevisarRemesasInterrumpidas(BaseDatosEmpresaAbierta);
        if (!interrumpidas.empty()) {
            Mensaje(TextoRemesasInterrumpidas(interrumpidas), Botones::Aceptar, Icono::Exclamacion, windowTitle());
            cmdMostrar_Click();
            // The run stops here even though the interrupted ones are settled: the list may have
            // changed, so the user looks at it and presses the button again.
            return;
        }
    } catch (const std::exception& e) {
        MostrarError(e);
        return;
    }
    // One list serves both for building the file and for marking in EmitirRemesa, so the receipts
    // marked are those written.
    const ListaRecibosRemesa marcados = RecibosMarcados();
    FicheroRemesa f;
    pbListados->setValue(0);
    pbListados->show();
    try {
        // Works in memory and writes no file; problems with single receipts come back in
        // f.errores, failures of the reads as exceptions.
        f = ConstruirRemesaSepa(BaseDatosEmpresaAbierta, acreedor, marcados, EmpresaNIF, Ahora(), MonedaPrincipal,
                                CambioMonedaSecundaria);
    } catch (const std::exception& e) {
        pbListados->hide();
        MostrarError(e);
        return;
    }
    pbListados->setValue(50);
    // One bad receipt is enough to refuse the whole file; the reasons are shown together so they
    // can be corrected in one go.
    if (!f.errores.isEmpty()) {
        pbListados->hide();
        Mensaje(QStringLiteral("No se ha generado el fichero de la remesa; ningún recibo ha cambiado:\n")
                    + f.errores.join(QLatin1Char('\n')),
                Botones::Aceptar, Icono::Exclamacion, windowTitle());
        return;
    }
    MensajeDepuracion(QStringLiteral("Crear fichero"));
    const QString ruta = RutaFicheroBanco(bdCampo->text(), nombre);
    // The question is asked only when the file exists. An answer other than yes ends the run with
    // the old file in place.
    if (QFile::exists(ruta)
        && Mensaje(QStringLiteral("El fichero ") + QDir::toNativeSeparators(ruta)
                       + QStringLiteral(" ya existe.\n¿Desea reemplazarlo?"),
                   Botones::SiNo, Icono::Pregunta, windowTitle())
               != Respuesta::Si) {
        pbListados->hide();
        return;
    }
    MensajeDepuracion(QStringLiteral("Crear fichero2 ") + QDir::toNativeSeparators(ruta));
    ResultadoRemesa r;
    try {
        // From here on files and receipts change. The records are turned into Windows-1252 bytes
        // first, and the collection date goes along with them.
        r = EmitirRemesa(BaseDatosEmpresaAbierta, marcados, BytesFicheroBanco(f.registros), ruta, acreedor.fechaCobro);
    } catch (const std::exception& e) {
        // Nothing written: every receipt stays as it was.
        pbListados->hide();
        MostrarError(e);
        return;
    }
    pbListados->setValue(100);
    pbListados->hide();
    // EmitirRemesa can come upon interrupted remittances too. They are told first, whatever became
    // of this one.
    if (!r.interrumpidas.empty())
        Mensaje(TextoRemesasInterrumpidas(r.interrumpidas), Botones::Aceptar, Icono::Exclamacion, windowTitle());
    // Refusals at this stage mean no file was made. The list is read again so that the user
    // decides on the receipts as they are now.
    if (!r.rechazos.isEmpty()) {
        Mensaje(QStringLiteral("No se ha generado el fichero de la remesa; ningún recibo ha cambiado:\n")
                    + r.rechazos.join(QLatin1Char('\n')),
                Botones::Aceptar, Icono::Exclamacion, windowTitle());
        cmdMostrar_Click();
        return;
    }
    // A separate outcome from the refusals above: here the file exists and may be taken to the
    // bank, so the message must not invite the user to make it again.
    if (!r.marcada) {
        // The file stands; its receipts are held for it and the next remittance marks them.
        Mensaje(QStringLiteral("El fichero ") + QDir::toNativeSeparators(ruta)
                    + QStringLiteral(" se ha generado, pero sus recibos no se han podido marcar (") + r.errorMarcas
                    + QStringLiteral("). No entrarán en otra remesa, y la próxima remesa los marcará como incluidos "
                                     "en este fichero."),
                Botones::Aceptar, Icono::Exclamacion, windowTitle());
        cmdMostrar_Click();
        return;
    }
    // The receipts are in "Remesa" already: the answer decides only whether they are paid.
    const bool pagados =
        Mensaje(QStringLiteral("La generación del fichero fue completada correctamente.\r\n¿Desea marcar todos los "
                               "registros como pagados?"),
                Botones::SiNo, Icono::Pregunta, QStringLiteral("Proceso finalizado"))
        == Respuesta::Si;
    if (pagados) {
        try {
            // Works by the remittance's number and not by the marks on screen, so it reaches the
            // receipts of this remittance.
            MarcarRemesaPagada(BaseDatosEmpresaAbierta, r.numero);
        } catch (const std::exception& e) {
            MostrarError(e);
            Mensaje(QStringLiteral("Los recibos de la remesa no se han podido marcar como pagados y siguen en estado "
                                   "Remesa."),
                    Botones::Aceptar, Icono::Exclamacion, windowTitle());
            // A failure here touches neither the file nor the remittance. The list is shown
            // afresh, and returning skips the closing message of success.
            cmdMostrar_Click();
            return;
        }
    }
    Mensaje(QStringLiteral("Proceso finalizado"), Botones::Aceptar, Icono::Ninguno);
    // The processed receipts have changed state, so the list is read again under the state and
    // dates still chosen in the window.
    cmdMostrar_Click();
}

} // namespace brv
