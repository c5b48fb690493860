#include "ui/frmElegirEmpleado.h"

#include "core/ModEmpresa.h"
#include "core/modErrores.h"
#include "core/ventanas/ControlesComunes.h"
#include "core/ventanas/VentanaPrincipal.h"

#include <QAction>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QToolBar>

#include <algorithm>
#include <QToolButton>
#include <QVBoxLayout>

namespace brv {
namespace {

// The designed buttons are small for a photo and a name under it: the
// whole layout is drawn 1.4 times larger than 15 twips to the pixel, which
// still fits nine buttons in a row and five rows on a 1024×768 screen.
int Pixeles(int twips) { return twips * 14 / 150; }

QRect APixeles(const QRect& twips)
{
    return {Pixeles(twips.x()), Pixeles(twips.y()), Pixeles(twips.width()), Pixeles(twips.height())};
}

// The narrowest the picker gets: its title stays readable.
constexpr int kAnchoMinimoEleccion = 320;

// The name in at most two lines, each shortened to the button's width.
QString Rotulo(const QString& nombre, const QFontMetrics& fm, int ancho)
{
    if (fm.horizontalAdvance(nombre) <= ancho || !nombre.contains(QLatin1Char(' ')))
        return fm.elidedText(nombre, Qt::ElideRight, ancho);
    // The break that leaves the first line as full as it can be.
    const QStringList palabras = nombre.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QString primera = palabras.front();
    int i = 1;
    while (i < palabras.size() && fm.horizontalAdvance(primera + QLatin1Char(' ') + palabras[i]) <= ancho)
        primera += QLatin1Char(' ') + palabras[i++];
    const QString resto = palabras.mid(i).join(QLatin1Char(' '));
    return fm.elidedText(primera, Qt::ElideRight, ancho) + QLatin1Char('\n') + fm.elidedText(resto, Qt::ElideRight, ancho);
}

} // namespace

QPixmap frmElegirEmpleado::FotoPorDefecto()
{
    QPixmap p(45, 45);
    p.fill(QColor(0xDD, 0xE4, 0xEC));
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(0x6B, 0x7A, 0x8C));
    g.drawEllipse(QRectF(14.5, 6, 16, 16));
    QPainterPath cuerpo;
    cuerpo.moveTo(6, 45);
    cuerpo.cubicTo(6, 27, 39, 27, 39, 45);
    g.drawPath(cuerpo);
    return p;
}

frmElegirEmpleado::frmElegirEmpleado(QWidget* padre) : DialogoEleccion(padre)
{
    setWindowTitle(QStringLiteral("Selección de Empleado"));
    zona_ = new QWidget(this);
    toolFichero = new QToolBar(this);
    toolFichero->setToolButtonStyle(Qt::ToolButtonTextOnly);
    toolFichero->setFixedHeight(Pixeles(kAltoBarraEmpleados));
    QFont f = toolFichero->font();
    f.setFamily(QStringLiteral("Tahoma"));
    f.setPointSize(11);
    toolFichero->setFont(f);
    btnAnterior = toolFichero->addAction(QStringLiteral("◀ Anterior"));
    btnSiguiente = toolFichero->addAction(QStringLiteral("Siguiente ▶"));
    auto* hueco = new QWidget(toolFichero);
    hueco->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    toolFichero->addWidget(hueco);
    QAction* salir = toolFichero->addAction(QStringLiteral("Salir"));
    salir->setObjectName(QStringLiteral("salir"));
    salir->setToolTip(QStringLiteral("Salir (Ctrl+S)"));
    // Touch buttons framed as buttons: a flat toolbar caption does not say
    // it can be pressed.
    for (QAction* a : toolFichero->actions())
        if (QWidget* w = toolFichero->widgetForAction(a)) {
            w->setMinimumSize(110, Pixeles(kAltoBarraEmpleados) - 6);
            if (auto* b = qobject_cast<QToolButton*>(w))
                b->setAutoRaise(false);
        }
    connect(btnAnterior, &QAction::triggered, this, [this] { on_toolFichero_ButtonClick(QStringLiteral("anterior")); });
    connect(btnSiguiente, &QAction::triggered, this, [this] { on_toolFichero_ButtonClick(QStringLiteral("siguiente")); });
    connect(salir, &QAction::triggered, this, [this] { on_toolFichero_ButtonClick(QStringLiteral("salir")); });

    auto* todo = new QVBoxLayout(this);
    todo->setContentsMargins(0, 0, 0, 0);
    todo->setSpacing(0);
    todo->addWidget(zona_, 1);
    todo->addWidget(toolFichero);
    new VistaPreviaTeclado(this, [this](QKeyEvent* t) { return teclaPrevia(t); });
}

void frmElegirEmpleado::showEvent(QShowEvent* evento)
{
    DialogoEleccion::showEvent(evento);
    // The buttons are built anew at every showing.
    CargarBotonesEmpleados();
}

void frmElegirEmpleado::CargarBotonesEmpleados()
{
    for (QToolButton* b : imagenes)
        delete b;
    imagenes.clear();
    empleados_.clear();
    try {
        empleados_ = LeerEmpleadosTactiles(AbrirBaseDatosEmpresaAbierta());
    } catch (const std::exception& e) {
        MostrarError(e);
    }
    disposicion_ = DisponerEmpleados(int(empleados_.size()),
                                     empleados_.empty() ? std::nullopt : GeometriaPantallaTicketActual());
    const QPixmap defecto = FotoPorDefecto();
    QFont fuente = font();
    fuente.setPointSize(9);
    for (size_t i = 0; i < empleados_.size(); ++i) {
        const EmpleadoTactil& e = empleados_[i];
        auto* b = new QToolButton(zona_);
        b->setObjectName(QStringLiteral("imagenes") + e.CodigoTexto());
        b->setToolTip(e.Etiqueta());
        b->setFont(fuente);
        b->setAutoRaise(false);
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setGeometry(APixeles(disposicion_.botones[i]));
        QPixmap foto;
        if (!e.archivoImagen.isEmpty())
            foto.load(e.archivoImagen);
        const bool conFoto = !foto.isNull();
        // Without a picture file the name is the caption; with one that cannot
        // be read the default photo stands in, without caption.
        if (e.archivoImagen.isEmpty())
            b->setText(Rotulo(e.nombre, b->fontMetrics(), b->width() - 8));
        else
            b->setToolButtonStyle(Qt::ToolButtonIconOnly);
        const int lineas = int(b->text().count(QLatin1Char('\n'))) + 1;
        const int lado = e.archivoImagen.isEmpty() ? b->height() - lineas * b->fontMetrics().height() - 12
                                                   : b->height() - 10;
        b->setIconSize(QSize(std::min(lado, b->width() - 8), lado));
        b->setIcon(QIcon(conFoto ? foto : defecto));
        connect(b, &QToolButton::clicked, this, [this, i] { SeleccionarEmpleado(int(i)); });
        imagenes.push_back(b);
    }
    const bool paginas = disposicion_.paginas > 1;
    btnAnterior->setVisible(paginas);
    btnSiguiente->setVisible(paginas);
    // Never narrower than its own commands (none goes into the toolbar's
    // overflow) nor than room for its title, whatever few employees it shows.
    QSize cliente(Pixeles(disposicion_.cliente.width()), Pixeles(disposicion_.cliente.height()));
    cliente.setWidth(std::max({cliente.width(), toolFichero->sizeHint().width(), kAnchoMinimoEleccion}));
    setFixedSize(cliente);
    // Centred on the screen, then against the ticket screen when it tells where.
    QPoint sitio = pos();
    if (const QScreen* s = screen())
        sitio = s->availableGeometry().center() - QPoint(cliente.width() / 2, cliente.height() / 2);
    if (disposicion_.arriba)
        sitio.setY(TwipsAPixeles(*disposicion_.arriba));
    if (disposicion_.izquierda)
        sitio.setX(TwipsAPixeles(*disposicion_.izquierda));
    // The ticket screen's place never pushes the picker, its title bar
    // included, off the screen.
    ColocarEnPantalla(this, sitio);
    MostrarPagina(0);
}

void frmElegirEmpleado::MostrarPagina(int pagina)
{
    pagina_ = std::clamp(pagina, 0, disposicion_.paginas - 1);
    for (size_t i = 0; i < imagenes.size(); ++i)
        imagenes[i]->setVisible(disposicion_.pagina[i] == pagina_);
    btnAnterior->setEnabled(pagina_ > 0);
    btnSiguiente->setEnabled(pagina_ < disposicion_.paginas - 1);
}

void frmElegirEmpleado::SeleccionarEmpleado(int indice)
{
    if (indice < 0 || size_t(indice) >= empleados_.size())
        return;
    Resultado = empleados_[size_t(indice)].CodigoTexto();
    Eleccion = true;
    accept();
}

void frmElegirEmpleado::on_toolFichero_ButtonClick(const QString& clave)
{
    if (clave == QLatin1String("salir"))
        reject();
    else if (clave == QLatin1String("anterior"))
        MostrarPagina(pagina_ - 1);
    else if (clave == QLatin1String("siguiente"))
        MostrarPagina(pagina_ + 1);
}

// Closing without a choice keeps the results as they were.
void frmElegirEmpleado::reject() { QDialog::reject(); }

bool frmElegirEmpleado::teclaPrevia(QKeyEvent* t)
{
    if (t->key() == Qt::Key_S && (t->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier) {
        reject();
        return true;
    }
    return false;
}

} // namespace brv
