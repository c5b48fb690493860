/*
 * Builds one tabbed export window that serves two packages and runs the sheet exports chosen in
 * it. The constructor's paquete decides the captions, the boxes offered and whether fields 11 to
 * 14 exist at all. Every control is created before fields 0 to 10 are filled from the settings,
 * and closing the window writes those same fields back. The single-sheet buttons and "&Generar"
 * both go through ejecutar(), which reads the window through Datos(), calls hojas::GenerarHoja and
 * turns an exception into a result. GenerarHoja() then shows a failure in a message box, while
 * "&Generar" gathers all outcomes into its notice.
 */
#include "accounting/ventanas/frmEnlaceHojas.h"

#include "accounting/contaplus/EnlaceContaplus.h"
#include "core/CursorEspera.h"
#include "core/Dialogos.h"
#include "core/ModEmpresa.h"
#include "core/ModGlobales.h"
#include "core/Reloj.h"
#include "core/modErrores.h"
#include "core/modFormatos.h"
#include "core/ventanas/AbrirFicha.h"
#include "platform/Errores.h"
#include "printing/modImportes.h"
#include "ui/CampoFecha.h"
#include "ui/ModBrowse.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDateEdit>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace brv {
namespace {

// Minimum height in pixels shared by the buttons and the date fields. It is also the side of the
// square search buttons, and the ContaSol boxes take kAlto - 8, that is 40.
constexpr int kAlto = 48;

using hojas::Hoja;
using hojas::Paquete;

// A step of "&Generar": its status text, the box that chooses it and its sheet.
struct Paso {
    const char* estado;
    // Index into Opciones, so it must follow the order in which the constructor pushes the boxes
    // for the same package.
    int opcion;
    Hoja hoja;
};
// The tables are built once, on the first call, and live until the program ends, so the returned
// reference stays valid. Their order is the order in which "&Generar" writes the files.
const std::vector<Paso>& PasosGenerar(Paquete p)
{
    static const std::vector<Paso> a3{{"Listado Ventas...", 0, Hoja::ListadoVentas},
                                      {"Listado Compras...", 1, Hoja::ListadoCompras}};
    static const std::vector<Paso> contasol{{"Generando Clientes...", 0, Hoja::Clientes},
                                            {"Generando Proveedores...", 1, Hoja::Proveedores},
                                            {"Generando Apuntes...", 2, Hoja::Apuntes},
                                            {"Generando Maestros...", 3, Hoja::Maestros},
                                            {"Generando IVA Soportado...", 4, Hoja::IvaSoportado},
                                            {"Generando IVA Repercutido...", 5, Hoja::IvaRepercutido}};
    return p == Paquete::A3 ? a3 : contasol;
}

// The parent given here owns the button, so callers keep the pointer without ever deleting it.
QPushButton* boton(const QString& texto, const QString& nombre, QWidget* padre)
{
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(nombre);
    b->setMinimumHeight(kAlto);
    b->setAutoDefault(false);
    return b;
}

} // namespace

VentanaEnlaceHojas::VentanaEnlaceHojas(Paquete paquete, QWidget* padre) : QWidget(padre), paquete_(paquete)
{
    const bool a3 = paquete == Paquete::A3;
    setObjectName(a3 ? QStringLiteral("frm_a3") : QStringLiteral("frm_Contasol"));
    setWindowTitle(a3 ? QStringLiteral("Enlace A3") : QStringLiteral("Enlace Contasol"));
    // Four arrays share one numbering, so a field, its caption, its summary and its search button
    // are found under the same index. Entries without a control stay null: 11 to 14 with ContaSol,
    // caption 0 with either package, and the summaries and search buttons below 11.
    bdCampo.assign(15, nullptr);
    etiCampo.assign(15, nullptr);
    etiNombre.assign(15, nullptr);
    btnBuscar.assign(15, nullptr);
    btnAbrir.assign(1, nullptr);

    // Creates field i and records it in bdCampo, which has to happen before rotulo(i) runs,
    // because the caption takes its buddy from that array. The event filter is what later brings a
    // FocusOut to eventFilter().
    auto campo = [this](int i, QWidget* p) {
        auto* c = new QLineEdit(p);
        c->setObjectName(QStringLiteral("bdCampo%1").arg(i));
        c->setMinimumHeight(36);
        c->setStyleSheet(QStringLiteral("background: white"));
        // Fields 0 to 10 take their length from the options table, which must therefore hold at
        // least eleven entries in field order. The range fields have no entry there and accept 13
        // characters.
        c->setMaxLength(i <= 10 ? hojas::CamposOpcionesHojas()[size_t(i)].longitud : 13);
        c->installEventFilter(this);
        bdCampo[size_t(i)] = c;
        return c;
    };
    auto rotulo = [this](int i, const QString& texto, QWidget* p) {
        auto* e = new QLabel(texto, p);
        e->setObjectName(QStringLiteral("etiCampo%1").arg(i));
        e->setBuddy(bdCampo[size_t(i)]);
        etiCampo[size_t(i)] = e;
        return e;
    };

    auto* principal = new QVBoxLayout(this);
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    principal->addWidget(SSTab1);

    // ---- Page 0: the files.
    auto* pagina0 = new QWidget(SSTab1);
    auto* p0 = new QVBoxLayout(pagina0);

    // The date range of the journal and VAT sheets.
    auto* fechas = new QHBoxLayout;
    for (int k = 0; k < 2; ++k) {
        // Both ends start at today, so an untouched range covers a single day.
        auto* f = new CampoFecha(Hoy(), pagina0);
        f->setObjectName(k == 0 ? QStringLiteral("txtFechaInicio") : QStringLiteral("txtFechaFin"));
        f->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        f->setMinimumHeight(kAlto);
        f->setMinimumWidth(170);
        fechas->addWidget(new QLabel(k == 0 ? QStringLiteral("Fecha Inicial") : QStringLiteral("Fecha Final"), pagina0));
        fechas->addWidget(f);
        fechas->addSpacing(24);
        (k == 0 ? txtFechaInicio : txtFechaFin) = f;
    }
    fechas->addStretch(1);
    p0->addLayout(fechas);

    // The boxes that choose what "&Generar" makes.
    if (a3) {
        auto* listados = new QHBoxLayout;
        for (int k = 0; k < 2; ++k) {
            auto* columna = new QVBoxLayout;
            auto* o = new QCheckBox(k == 0 ? QStringLiteral("Listado Ventas") : QStringLiteral("Listado Compras"), pagina0);
            o->setObjectName(QStringLiteral("Opciones%1").arg(k));
            o->setMinimumHeight(kAlto);
            // clicked is emitted for the user's action and not for setChecked(), so code that
            // ticks a box must call on_Opciones_clicked() itself to bring the range frame into
            // step.
            connect(o, &QCheckBox::clicked, this, [this, k] { on_Opciones_clicked(k); });
            Opciones.push_back(o);
            columna->addWidget(o);
            auto* rango = new QGroupBox(k == 0 ? QStringLiteral("Facturas Ventas: ") : QStringLiteral("Facturas Compras: "),
                                        pagina0);
            rango->setObjectName(k == 0 ? QStringLiteral("frmVentas") : QStringLiteral("frmCompras"));
            auto* g = new QGridLayout(rango);
            for (int j = 0; j < 2; ++j) {
                // Maps the two columns and two rows to field numbers: sales (k = 0) gives 11 and
                // 12, purchases (k = 1) gives 13 and 14. The handlers rely on this split when they
                // treat 13 and above as purchases.
                const int i = 11 + 2 * k + j;
                QLineEdit* c = campo(i, rango);
                c->setMaximumWidth(96);
                g->addWidget(rotulo(i, j == 0 ? QStringLiteral("Desde Número:") : QStringLiteral("Hasta Número:"), rango), j, 0);
                g->addWidget(c, j, 1);
                btnBuscar[size_t(i)] = boton(QStringLiteral("..."), QStringLiteral("btnBuscar%1").arg(i), rango);
                btnBuscar[size_t(i)]->setFixedSize(kAlto, kAlto);
                btnBuscar[size_t(i)]->setToolTip(QStringLiteral("Buscar"));
                // Without NoFocus the click itself would take the focus from the range field and
                // run on_bdCampo_lostFocus() before the search opens.
                btnBuscar[size_t(i)]->setFocusPolicy(Qt::NoFocus);
                connect(btnBuscar[size_t(i)], &QPushButton::clicked, this, [this, i] { on_btnBuscar_clicked(i); });
                g->addWidget(btnBuscar[size_t(i)], j, 2);
                auto* n = new QLabel(rango);
                n->setObjectName(QStringLiteral("etiNombre%1").arg(i));
                n->setFrameShape(QFrame::StyledPanel);
                n->setWordWrap(true);
                n->setMinimumHeight(kAlto);
                QFont letra = n->font();
                letra.setPointSizeF(letra.pointSizeF() - 1);
                n->setFont(letra);
                n->setTextInteractionFlags(Qt::TextSelectableByMouse);
                etiNombre[size_t(i)] = n;
                g->addWidget(n, j, 3);
            }
            g->setColumnStretch(3, 1);
            // The frame keeps its place while hidden, so the page does not jump.
            QSizePolicy sp = rango->sizePolicy();
            sp.setRetainSizeWhenHidden(true);
            rango->setSizePolicy(sp);
            rango->setVisible(false);
            frmRangos.push_back(rango);
            columna->addWidget(rango);
            columna->addStretch(1);
            listados->addLayout(columna, 1);
        }
        p0->addLayout(listados);
    } else {
        auto* marco = new QGroupBox(QStringLiteral("Ficheros"), pagina0);
        auto* g = new QGridLayout(marco);
        const char* const textos[] = {"Clientes", "Proveedores", "Apuntes", "Maestros", "I.V.A. Soportado",
                                      "I.V.A. Repercudito"};
        // Left column: Clientes, Proveedores, Maestros, Apuntes; right: the two VAT boxes.
        const int fila[] = {0, 1, 3, 2, 0, 1};
        // k is at once the position in Opciones and the opcion of PasosGenerar(), so textos must
        // keep the order of that table; fila changes only where a box is drawn. Apuntes is k = 2
        // but sits in row 3, and Maestros is k = 3 but sits in row 2.
        for (int k = 0; k < 6; ++k) {
            auto* o = new QCheckBox(QString::fromUtf8(textos[k]), marco);
            o->setObjectName(QStringLiteral("Opciones%1").arg(k));
            o->setMinimumHeight(kAlto - 8);
            Opciones.push_back(o);
            g->addWidget(o, fila[k], k < 4 ? 0 : 1);
        }
        p0->addWidget(marco);
    }

    // The destination folder.
    auto* carpeta = new QGroupBox(QStringLiteral("Carpeta de Enlace"), pagina0);
    auto* filaCarpeta = new QHBoxLayout(carpeta);
    filaCarpeta->addWidget(campo(0, carpeta), 1);
    btnAbrir[0] = boton(QStringLiteral("Examinar ..."), QStringLiteral("btnAbrir0"), carpeta);
    btnAbrir[0]->setMinimumWidth(130);
    connect(btnAbrir[0], &QPushButton::clicked, this, [this] { on_btnAbrir_clicked(0); });
    filaCarpeta->addWidget(btnAbrir[0]);
    p0->addWidget(carpeta);

    // One button per sheet, in reach (each writes its file at once).
    FrmFichero = new QGroupBox(a3 ? QStringLiteral("Ficheros contasol para ejejmplos") : QStringLiteral("Ficheros"), pagina0);
    FrmFichero->setObjectName(QStringLiteral("FrmFichero"));
    auto* gb = new QGridLayout(FrmFichero);
    // Each entry carries the address of a member pointer, so the loop below can build the button
    // and store it in its member in one pass. Adding a sheet button takes one more entry here and
    // its member in the class.
    const std::vector<std::tuple<QPushButton**, const char*, const char*, Hoja>> hojasBotones{
        {&CmdGenerarCliente, " Clientes", "CmdGenerarCliente", Hoja::Clientes},
        {&CmdGenerarProveedores, "Proveedores", "CmdGenerarProveedores", Hoja::Proveedores},
        {&cmdGenerarMaestros, "Maestros", "cmdGenerarMaestros", Hoja::Maestros},
        {&CmdGenerarFacturasEmitidas, "Apuntes", "CmdGenerarFacturasEmitidas", Hoja::Apuntes},
        {&CmdGenerarEfeaCobrar, " Efectos a Cobrar", "CmdGenerarEfeaCobrar", Hoja::EfectosCobrar},
        {&CmdGenerarEfeaPagar, " Efectos a Pagar", "CmdGenerarEfeaPagar", Hoja::EfectosPagar},
        {&CmdGenerarIVARepercutido, "IVA Repercutido", "CmdGenerarIVARepercutido", Hoja::IvaRepercutido},
        {&CmdGenerarIVASoportado, "IVA Soportado", "CmdGenerarIVASoportado", Hoja::IvaSoportado},
    };
    int n = 0;
    for (const auto& [miembro, texto, nombre, hoja] : hojasBotones) {
        QPushButton* b = boton(QString::fromUtf8(texto).trimmed(), QString::fromLatin1(nombre), FrmFichero);
        // The init-capture copies the sheet into the lambda; before C++20 a structured binding
        // cannot be captured by its plain name.
        connect(b, &QPushButton::clicked, this, [this, h = hoja] { GenerarHoja(h); });
        // Four buttons to a row: the sixth, n = 5, lands in row 5 / 4 = 1, column 5 % 4 = 1.
        gb->addWidget(b, n / 4, n % 4);
        *miembro = b;
        ++n;
    }
    auto* filaHojas = new QHBoxLayout;
    filaHojas->addWidget(FrmFichero, 4);
    p0->addLayout(filaHojas);
    if (a3) {
        auto* enlaces = new QGroupBox(QStringLiteral("Ficheros enlaces a3"), pagina0);
        auto* fl = new QVBoxLayout(enlaces);
        cmdListadosVentas = boton(QStringLiteral("Listado ventas"), QStringLiteral("cmdListadosVentas"), enlaces);
        cmdListadosCompra = boton(QStringLiteral("Listado Compras"), QStringLiteral("cmdListadosCompra"), enlaces);
        connect(cmdListadosVentas, &QPushButton::clicked, this, [this] { GenerarHoja(Hoja::ListadoVentas); });
        connect(cmdListadosCompra, &QPushButton::clicked, this, [this] { GenerarHoja(Hoja::ListadoCompras); });
        fl->addWidget(cmdListadosVentas);
        fl->addWidget(cmdListadosCompra);
        filaHojas->addWidget(enlaces, 1);
    }

    // The notice of "&Generar": progress, status and what was written.
    FrmAviso = new QFrame(this);
    FrmAviso->setObjectName(QStringLiteral("FrmAviso"));
    FrmAviso->setFrameShape(QFrame::StyledPanel);
    auto* av = new QGridLayout(FrmAviso);
    progreso = new QProgressBar(FrmAviso);
    progreso->setObjectName(QStringLiteral("progreso"));
    lblMensaje = new QLabel(QStringLiteral("Proceso Completado"), FrmAviso);
    lblMensaje->setObjectName(QStringLiteral("lblMensaje"));
    lblMensaje->setWordWrap(true);
    lblMensaje->setTextInteractionFlags(Qt::TextSelectableByMouse);
    cmdAceptar = boton(QStringLiteral("&Aceptar"), QStringLiteral("cmdAceptar"), FrmAviso);
    cmdAceptar->setMinimumWidth(130);
    connect(cmdAceptar, &QPushButton::clicked, this, &VentanaEnlaceHojas::on_cmdAceptar_clicked);
    av->addWidget(progreso, 0, 0);
    av->addWidget(lblMensaje, 1, 0);
    av->addWidget(cmdAceptar, 0, 1, 2, 1, Qt::AlignBottom);
    av->setColumnStretch(0, 1);
    FrmAviso->setVisible(false);
    p0->addStretch(1);
    SSTab1->addTab(pagina0, QStringLiteral("Ficheros"));

    // ---- Page 1: the account definitions.
    auto* pagina1 = new QWidget(SSTab1);
    auto* p1 = new QVBoxLayout(pagina1);
    auto* cuentas = new QGroupBox(QStringLiteral("Definición de Cuentas"), pagina1);
    auto* gc = new QGridLayout(cuentas);
    // Field numbers by screen row. Together with field 0 on the other page they cover 0 to 10
    // exactly once, which the load, Datos() and GuardarOpcionesEnlace() need: a number left out
    // would leave a null pointer that the load and the saving dereference.
    const std::vector<std::vector<int>> filas{{6, 1, 2}, {3, 4, 5}, {7, 8}, {9, 10}};
    for (int f = 0; f < int(filas.size()); ++f)
        for (int k = 0; k < int(filas[size_t(f)].size()); ++k) {
            const int i = filas[size_t(f)][size_t(k)];
            QLineEdit* c = campo(i, cuentas);
            // Caption and field alternate across the grid: field 5 has f = 1 and k = 2, so its
            // caption goes in column 4 and the field in column 5. As above, the field is created
            // first because rotulo() reads it.
            gc->addWidget(rotulo(i, QString::fromUtf8(hojas::CamposOpcionesHojas()[size_t(i)].etiqueta), cuentas), f, 2 * k);
            gc->addWidget(c, f, 2 * k + 1);
        }
    for (int k = 0; k < 3; ++k)
        gc->setColumnStretch(2 * k + 1, 1);
    p1->addWidget(cuentas);
    p1->addStretch(1);
    SSTab1->addTab(pagina1, a3 ? QStringLiteral("Configuración") : QStringLiteral(" Configuracion"));

    // ---- The commands.
    // The notice of "&Generar" stands beside the commands.
    auto* botones = new QHBoxLayout;
    FrmAviso->setParent(this);
    QSizePolicy aviso = FrmAviso->sizePolicy();
    // Keeping the room of the hidden notice stops the command buttons from moving or widening each
    // time it appears or goes.
    aviso.setRetainSizeWhenHidden(true);
    FrmAviso->setSizePolicy(aviso);
    botones->addWidget(FrmAviso, 1);
    CmdGenerar = boton(QStringLiteral("&Generar"), QStringLiteral("CmdGenerar"), this);
    cmdExit = boton(QStringLiteral("Salir"), QStringLiteral("cmdExit"), this);
    for (QPushButton* b : {CmdGenerar, cmdExit}) {
        b->setMinimumWidth(140);
        botones->addWidget(b);
    }
    principal->addLayout(botones);
    connect(CmdGenerar, &QPushButton::clicked, this, &VentanaEnlaceHojas::on_CmdGenerar_clicked);
    connect(cmdExit, &QPushButton::clicked, this, &VentanaEnlaceHojas::on_cmdExit_clicked);

    // The load: the company open, the fields from the settings.
    try {
        // With no company file set the opening is skipped and the options are still read. An
        // exception is shown and not passed on, so the constructor completes and the window exists
        // either way.
        if (!FicheroEmpresa.isEmpty())
            AbrirBaseDatosEmpresaAbierta();
        const std::array<QString, 11> valores = hojas::LeerOpcionesHojas(paquete_);
        for (size_t i = 0; i < valores.size(); ++i)
            bdCampo[i]->setText(valores[i]);
    } catch (const std::exception& e) {
        MostrarError(e);
    }
    // The width is at least 980 pixels; the zero leaves the height to the size hint.
    resize(sizeHint().expandedTo(QSize(980, 0)));
}

// Nothing is deleted by hand: every control has this window as an ancestor and goes with it
// through Qt's parent ownership.
VentanaEnlaceHojas::~VentanaEnlaceHojas() = default;

// Takes a snapshot of the window as it stands now, so edits not yet saved to the settings already
// count for the next sheet.
hojas::DatosHojas VentanaEnlaceHojas::Datos() const
{
    hojas::DatosHojas d;
    d.paquete = paquete_;
    // Range fields that the package does not have are null and give an empty text. The campo array
    // must not be longer than the 15 entries of bdCampo.
    for (size_t i = 0; i < d.campo.size(); ++i)
        d.campo[i] = bdCampo[i] ? bdCampo[i]->text() : QString();
    d.desde = txtFechaInicio->date();
    d.hasta = txtFechaFin->date();
    d.ajustes = AjustesImportesEmpresa();
    return d;
}

QString VentanaEnlaceHojas::calSubcu(const QString& raiz, const QString& codigo) const
{
    // Field 6 is read from the window at each call, so a value just typed is used before it has
    // been saved.
    return hojas::calSubcu(bdCampo[6]->text(), raiz, codigo);
}

// codigo is a non-const reference handed straight on, so the caller's string may come back
// changed; pass a copy if the original is still needed.
QString VentanaEnlaceHojas::rellenarSub(const QString& prefijo, QString& codigo) const
{
    return hojas::rellenarSub(bdCampo[6]->text(), prefijo, codigo);
}

// Saves fields 0 to 10 only. The invoice ranges, the dates and the ticked boxes last no longer
// than the window.
void VentanaEnlaceHojas::GuardarOpcionesEnlace()
{
    std::array<QString, 11> valores;
    for (size_t i = 0; i < valores.size(); ++i)
        valores[i] = bdCampo[i]->text();
    hojas::EscribirOpcionesHojas(paquete_, valores);
}

void VentanaEnlaceHojas::closeEvent(QCloseEvent* evento)
{
    GuardarOpcionesEnlace();
    QWidget::closeEvent(evento);
}

bool VentanaEnlaceHojas::eventFilter(QObject* objeto, QEvent* evento)
{
    // Refreshes the summary when a range field loses the focus. With ContaSol these entries are
    // null and match no object. The base class result is returned, so the field still handles its
    // own FocusOut.
    if (evento->type() == QEvent::FocusOut)
        for (int i = 11; i <= 14; ++i)
            if (objeto == bdCampo[size_t(i)])
                on_bdCampo_lostFocus(i);
    return QWidget::eventFilter(objeto, evento);
}

// ---- Fields ------------------------------------------------------------------------

void VentanaEnlaceHojas::on_btnAbrir_clicked(int indice)
{
    const QString elegida = ExaminarCarpeta(bdCampo[size_t(indice)]->text(), QStringLiteral("Seleccione una carpeta:"));
    // An empty result leaves the field as it was.
    if (!elegida.isEmpty())
        bdCampo[size_t(indice)]->setText(QDir::toNativeSeparators(elegida));
    // Runs after a cancel too, so a change of working directory made while the dialog was open
    // does not outlast it.
    if (!RutaAplicacion.isEmpty())
        QDir::setCurrent(RutaAplicacion);
}

void VentanaEnlaceHojas::on_btnBuscar_clicked(int indice)
{
    const bool compra = indice >= 13;
    AbrirBusqueda(bdCampo[size_t(indice)], etiNombre[size_t(indice)],
                  compra ? QStringLiteral("Cabecera Facturas de Compra") : QStringLiteral("Cabecera Facturas de Venta"),
                  QStringLiteral("Numero"), QStringLiteral("Fecha"), false);
}

void VentanaEnlaceHojas::on_bdCampo_lostFocus(int indice)
{
    // Only the range fields have a summary label; for any other index etiNombre holds null or has
    // no entry.
    if (indice < 11 || indice > 14)
        return;
    etiNombre[size_t(indice)]->setText(contaplus::ResumenDocumentoEnlace(
        indice >= 13 ? contaplus::ClaseEnlace::FacturasCompra : contaplus::ClaseEnlace::FacturasVenta,
        bdCampo[size_t(indice)]->text()));
}

void VentanaEnlaceHojas::on_Opciones_clicked(int)
{
    // Ignores which box was clicked and sets every frame from its own box. frmRangos[k] and
    // Opciones[k] belong together because a3 pushes both in the same pass; with ContaSol frmRangos
    // is empty and nothing happens.
    for (size_t k = 0; k < frmRangos.size(); ++k)
        frmRangos[k]->setVisible(Opciones[k]->isChecked());
}

// ---- Commands ----------------------------------------------------------------------

hojas::ResultadoHoja VentanaEnlaceHojas::ejecutar(Hoja hoja)
{
    hojas::ResultadoHoja r;
    // Set beforehand so that a result still names its file when the opening or the generation
    // throws before r is assigned.
    r.ruta = hojas::FicheroHoja(hoja);
    try {
        dao::Database& bd = AbrirBaseDatosEmpresaAbierta();
        const CursorEspera espera;
        r = hojas::GenerarHoja(
            bd, hoja, Datos(),
            [this](const QString& ruta) {
                // The question comes up while espera is still alive, so the pointer is put back
                // first and the user does not answer under a busy cursor.
                RestablecerPuntero();
                return PreguntaSiNo(QStringLiteral("Ya existe el fichero %1.\n¿Desea reemplazarlo?").arg(ruta),
                                    windowTitle());
            },
            &gridExcel);
    } catch (const std::exception& e) {
        RestablecerPuntero();
        r.escrito = false;
        // Both values go into one arg() call, which replaces the markers in a single pass; chained
        // calls would also replace a "%1" or "%2" that happened to be in the inserted text.
        r.motivo = QStringLiteral("No se ha escrito %1: %2.").arg(hojas::FicheroHoja(hoja), DescripcionError(e));
    }
    return r;
}

bool VentanaEnlaceHojas::GenerarHoja(Hoja hoja)
{
    const hojas::ResultadoHoja r = ejecutar(hoja);
    if (!r.motivo.isEmpty())
        Mensaje(r.motivo, Botones::Aceptar, Icono::Exclamacion, windowTitle());
    // Success is judged by motivo alone and not by escrito, so a sheet that wrote nothing and gave
    // no reason counts as done.
    return r.motivo.isEmpty();
}

void VentanaEnlaceHojas::on_CmdGenerar_clicked()
{
    const std::vector<Paso>& pasos = PasosGenerar(paquete_);
    // The range is 0 to 2 for a3's two steps and 0 to 7 for ContaSol's six.
    progreso->setRange(0, int(pasos.size()) + (paquete_ == Paquete::ContaSol ? 1 : 0));
    progreso->setValue(1);
    progreso->setVisible(true);
    cmdAceptar->setVisible(false);
    FrmAviso->setVisible(true);
    QStringList escritos, sinDatos, noEscritos;
    for (size_t k = 0; k < pasos.size(); ++k) {
        // The bar advances before the box is looked at, so steps that are not ticked move it as
        // well.
        progreso->setValue(int(k) + 1);
        lblMensaje->setText(QString::fromUtf8(pasos[k].estado));
        if (!Opciones[size_t(pasos[k].opcion)]->isChecked())
            continue;
        const hojas::ResultadoHoja r = ejecutar(pasos[k].hoja);
        // The order of the tests matters: only a result that is neither written nor without data
        // is a failure, and just those turn the heading into the warning and have their reason
        // listed.
        if (r.escrito)
            escritos << hojas::FicheroHoja(pasos[k].hoja);
        else if (r.sinDatos)
            sinDatos << hojas::FicheroHoja(pasos[k].hoja);
        else
            noEscritos << r.motivo;
    }
    // What was written, in one line each kind, and why any file was not.
    QStringList lineas{noEscritos.isEmpty() ? QStringLiteral("Proceso terminado")
                                            : QStringLiteral("Proceso terminado: no se han escrito todos los ficheros.")};
    // The reasons come straight after the heading, ahead of the written and empty sheets. With no
    // box ticked all three lists are empty and the text is just "Proceso terminado".
    lineas << noEscritos;
    if (!escritos.isEmpty())
        lineas << QStringLiteral("Escritos en %1: %2.")
                      .arg(QDir::toNativeSeparators(bdCampo[0]->text()), escritos.join(QStringLiteral(", ")));
    if (!sinDatos.isEmpty())
        lineas << QStringLiteral("Sin datos que escribir: %1.").arg(sinDatos.join(QStringLiteral(", ")));
    const QString texto = lineas.join(QLatin1Char('\n'));
    lblMensaje->setText(texto);
    progreso->setVisible(false);
    cmdAceptar->setVisible(true);
}

void VentanaEnlaceHojas::on_cmdAceptar_clicked() { FrmAviso->setVisible(false); }

// close() leads to closeEvent(), so leaving by this button saves the options just as closing the
// window does.
void VentanaEnlaceHojas::on_cmdExit_clicked() { close(); }

} // namespace brv
