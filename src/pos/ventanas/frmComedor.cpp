/*
 * Shows the seats of a dining room on a grid, lets them be dragged to other cells and, when
 * VerTicket is set, returns the seat clicked. The constructor loads rooms and seats;
 * MostrarPuestos renders one room into the image dibujo_, which PlanoComedor paints, adding the
 * marker frame. PlanoComedor passes mouse points back to the window, which turns them into cells
 * and works on puestos_. Moves stay in memory until "guardar" writes them, and the enabled state
 * of that action is the record of unsaved changes.
 */
#include "pos/ventanas/frmComedor.h"

#include "core/Dialogos.h"
#include "core/ModGlobales.h"
#include "core/modAyuda.h"
#include "core/modErrores.h"
#include "core/modFormatos.h"
#include "core/ventanas/VentanaPrincipal.h"

#include <QAction>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace brv {

namespace {

constexpr int kCelda = kLadoCeldaComedor;

// Opens the company database at first need if a file name is known, and otherwise hands back the
// shared object as it is.
dao::Database& baseComedor()
{
    if (!BaseDatosEmpresaAbierta.isOpen() && !FicheroEmpresa.isEmpty())
        BaseDatosEmpresaAbierta = dao::Database::OpenDatabase(FicheroEmpresa);
    return BaseDatosEmpresaAbierta;
}

// Plain division would round towards zero and take a point just left of the plan for column 0.
// Here x = -1 gives -((1 + kCelda - 1) / kCelda) = -1, so a seat released outside is seen to be
// outside.
QPoint celdaDe(const QPoint& punto)
{
    // Int() rounds down, also left of and above the plan.
    auto abajo = [](int v) { return v >= 0 ? v / kCelda : -((-v + kCelda - 1) / kCelda); };
    return {abajo(punto.x()), abajo(punto.y())};
}

} // namespace

// -- Pictures -------------------------------------------------------------------

QImage ImagenSueloComedor()
{
    QImage img(kCelda, kCelda, QImage::Format_RGB32);
    img.fill(QColor(0xE8, 0xDC, 0xC4));
    QPainter pt(&img);
    pt.setPen(QColor(0xD8, 0xC8, 0xA8));
    for (int k = 0; k < kCelda; k += 16)
        pt.drawLine(0, k + 8, kCelda, k + 8);
    pt.setPen(QColor(0xF2, 0xEA, 0xDA));
    pt.drawLine(0, 0, kCelda, 0);
    return img;
}

// The image starts with undefined contents, so it is cleared to transparent before drawing; the
// floor then shows through around the chair. The seat ends at y = 35, which leaves the strip from
// y = 37 down for the name that MostrarPuestos writes.
QImage ImagenPuestoComedor(bool ocupado)
{
    QImage img(kCelda, kCelda, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter pt(&img);
    pt.setRenderHint(QPainter::Antialiasing);
    const QColor color = ocupado ? QColor(0xC6, 0x28, 0x28) : QColor(0x2E, 0x7D, 0x32);
    // A salon chair seen from above: seat, back and arms.
    pt.setPen(QPen(color.darker(140), 2));
    pt.setBrush(color);
    pt.drawRoundedRect(QRectF(16, 3, 32, 10), 4, 4);       // back
    pt.drawRoundedRect(QRectF(18, 13, 28, 22), 6, 6);      // seat
    pt.drawRoundedRect(QRectF(10, 11, 8, 22), 3, 3);       // arms
    pt.drawRoundedRect(QRectF(46, 11, 8, 22), 3, 3);
    return img;
}

// Uses the seat's own picture for its state if the file exists and can be read, stretched to fill
// the cell whatever its proportions. The file is read again at each redraw, so a replaced picture
// appears with the next one.
QImage ImagenDePuesto(const DatosPuesto& puesto, bool ocupado)
{
    const QString ruta = ocupado ? puesto.ArchivoImagenOcupado : puesto.ArchivoImagen;
    if (!ruta.isEmpty() && QFileInfo(ruta).isFile()) {
        QImage propia(ruta);
        if (!propia.isNull()) // a file that is no picture gets the default
            return propia.scaled(kCelda, kCelda, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return ImagenPuestoComedor(ocupado);
}

// -- The plan area -------------------------------------------------------------

PlanoComedor::PlanoComedor(frmComedor* ventana) : QWidget(ventana), ventana_(ventana)
{
    setObjectName(QStringLiteral("p"));
    setFixedSize(kColumnasComedor * kCelda, kFilasComedor * kCelda);
}

// Moves the marker by repainting alone; the room's image is not rendered again, which keeps
// dragging light.
void PlanoComedor::MostrarMarco(const QPoint& celda)
{
    marco_ = celda;
    marcoVisible_ = true;
    update();
}

void PlanoComedor::OcultarMarco()
{
    marcoVisible_ = false;
    update();
}

void PlanoComedor::paintEvent(QPaintEvent*)
{
    QPainter pt(this);
    pt.drawImage(0, 0, ventana_->Dibujo());
    if (marcoVisible_) {
        pt.setPen(QPen(QColor(0x15, 0x65, 0xC0), 3));
        pt.setBrush(Qt::NoBrush);
        pt.drawRect(marco_.x() * kCelda + 1, marco_.y() * kCelda + 1, kCelda - 2, kCelda - 2);
    }
}

// Mouse tracking is left off, so moves arrive just while a button is held. The press grabs the
// mouse, so moves and the release can carry points outside the plan, even negative ones.
void PlanoComedor::mousePressEvent(QMouseEvent* e) { ventana_->PlanoPulsado(e->position().toPoint()); }
void PlanoComedor::mouseMoveEvent(QMouseEvent* e) { ventana_->PlanoMovido(e->position().toPoint()); }
void PlanoComedor::mouseReleaseEvent(QMouseEvent* e) { ventana_->PlanoSoltado(e->position().toPoint()); }

// -- The window ---------------------------------------------------------------

frmComedor::frmComedor(QWidget* padre) : QDialog(padre)
{
    setObjectName(QStringLiteral("frmComedor"));
    setWindowTitle(QStringLiteral("Puestos"));

    p = new PlanoComedor(this);
    zonaPlano_ = new QScrollArea(this);
    zonaPlano_->setWidget(p);
    // The visible area keeps the standard size. A room with more rows makes the plan taller inside
    // it, and the vertical scroll bar takes over.
    zonaPlano_->setFixedSize(kColumnasComedor * kCelda + 4, kFilasComedor * kCelda + 4);
    zonaPlano_->setFrameShape(QFrame::NoFrame);
    zonaPlano_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    // Slot 0 is a filler so that room buttons count from 1, like their ids in the button group;
    // salones_ and the combo box count from 0.
    optSalon.push_back(nullptr);
    grupoSalones_ = new QButtonGroup(this);
    grupoSalones_->setExclusive(true);
    auto* columnaSalones = new QWidget;
    auto* salonesLayout = new QVBoxLayout(columnaSalones);
    salonesLayout->setContentsMargins(0, 9, 0, 0);
    salonesLayout->setSpacing(5);
    // The stretch stays last in the column: cargar inserts each button at count() - 1, just before
    // it, which keeps the buttons packed at the top.
    salonesLayout->addStretch();
    auto* zonaSalones = new QScrollArea(this);
    zonaSalones->setObjectName(QStringLiteral("zonaSalones"));
    zonaSalones->setWidget(columnaSalones);
    zonaSalones->setWidgetResizable(true);
    zonaSalones->setFrameShape(QFrame::NoFrame);
    zonaSalones->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    zonaSalones->setFixedWidth(115 + 18);

    toolFichero = new QToolBar(this);
    toolFichero->setObjectName(QStringLiteral("toolFichero"));
    toolFichero->setFixedHeight(46);
    toolFichero->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QFont fuenteBarra(QStringLiteral("Tahoma"));
    fuenteBarra.setPointSize(9);
    toolFichero->setFont(fuenteBarra);
    // The key becomes the action's object name, by which boton() finds it, and is also what
    // on_toolFichero_ButtonClick receives. Renaming a key means changing it in all these places.
    auto accion = [this](const char* clave, const char* texto, const char* consejo) {
        QAction* a = toolFichero->addAction(QString::fromUtf8(texto));
        a->setObjectName(QString::fromLatin1(clave));
        if (*consejo)
            a->setToolTip(QString::fromUtf8(consejo));
        const QString k = QString::fromLatin1(clave);
        connect(a, &QAction::triggered, this, [this, k] { on_toolFichero_ButtonClick(k); });
        if (QWidget* b = toolFichero->widgetForAction(a))
            b->setMinimumSize(96, 42);
        return a;
    };
    QAction* guardar = accion("guardar", "Guardar", "Guardar (Ctrl+G)");
    guardar->setEnabled(false);
    toolFichero->addSeparator();
    // The lock needs no branch in on_toolFichero_ButtonClick: its checked state is the setting,
    // read by the mouse handlers. It starts on, so a stray drag moves nothing.
    QAction* bloquear = accion("bloquear", "Bloquear puestos", "");
    bloquear->setCheckable(true);
    bloquear->setChecked(true);
    accion("resetear", "Resetear puestos", "");
    toolFichero->addSeparator();
    accion("ayuda", "Ayuda", "Ayuda (F1)");
    accion("salir", "Salir", "Salir (Ctrl+S)");
    comSalon = new QComboBox;
    comSalon->setObjectName(QStringLiteral("comSalon"));
    QFont negrita = comSalon->font();
    negrita.setPointSizeF(13.5);
    negrita.setBold(true);
    comSalon->setFont(negrita);
    comSalon->setFixedWidth(250);
    comSalon->setMinimumHeight(40);
    auto* hueco = new QWidget;
    hueco->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    toolFichero->addWidget(hueco);
    toolFichero->addWidget(comSalon);
    // activated fires on the user's choice alone, so setting the index from on_optSalon_Click does
    // not call back into it.
    connect(comSalon, &QComboBox::activated, this, &frmComedor::on_comSalon_Click);

    auto* arriba = new QHBoxLayout;
    arriba->setContentsMargins(3, 3, 3, 0);
    arriba->addWidget(zonaPlano_, 0, Qt::AlignTop);
    arriba->addWidget(zonaSalones);
    auto* todo = new QVBoxLayout(this);
    todo->setContentsMargins(0, 0, 0, 0);
    todo->addLayout(arriba, 1);
    todo->addWidget(toolFichero);
    resize(895, 560);

    // Comes last because it fills the room column and the combo box and draws on the plan, which
    // must all exist by now.
    cargar();
    (void)salonesLayout;
}

QAction* frmComedor::boton(const QString& clave) const
{
    return toolFichero->findChild<QAction*>(clave);
}

// A failed read is reported and remembered in cargaCorrecta_; the window is still completed with
// whatever was read, and showEvent closes it.
void frmComedor::cargar()
{
    try {
        dao::Database& bd = baseComedor();
        salones_ = LeerSalones(bd);
        puestos_ = LeerPuestos(bd);
    } catch (const std::exception& e) {
        cargaCorrecta_ = false;
        MostrarError(e);
    }
    auto* columna = qobject_cast<QVBoxLayout*>(findChild<QScrollArea*>(QStringLiteral("zonaSalones"))->widget()->layout());
    QFont fuente = font();
    fuente.setPointSizeF(13.5);
    for (size_t i = 0; i < salones_.size(); ++i) {
        auto* b = new QPushButton(salones_[i].texto());
        b->setObjectName(QStringLiteral("optSalon%1").arg(i + 1));
        b->setCheckable(true);
        b->setFixedSize(115, 46);
        // A long name gets a smaller letter rather than losing its end.
        QFont f = fuente;
        // Goes down from 13.5 points in half-point steps until the text fits in 105 pixels,
        // stopping at 8. A name still too wide at 8 can be read whole in the tooltip.
        while (f.pointSizeF() > 8 && QFontMetrics(f).horizontalAdvance(b->text()) > 115 - 10)
            f.setPointSizeF(f.pointSizeF() - 0.5);
        b->setFont(f);
        b->setToolTip(salones_[i].texto());
        grupoSalones_->addButton(b, int(i + 1));
        columna->insertWidget(columna->count() - 1, b);
        optSalon.push_back(b);
        comSalon->addItem(salones_[i].texto());
        const int indice = int(i + 1);
        connect(b, &QPushButton::clicked, this, [this, indice] { on_optSalon_Click(indice); });
    }
    if (!salones_.empty()) {
        optSalon[1]->setChecked(true);
        comSalon->setCurrentIndex(0);
    }
    salonActual_ = 0;
    arrastrado_ = -1;
    MostrarPuestos(0);
}

// Rearranging is not offered while a seat is being picked for a ticket. After a failed load the
// close is left to the event loop, since the window is still being shown here.
void frmComedor::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    boton(QStringLiteral("resetear"))->setVisible(!VerTicket);
    if (!cargaCorrecta_)
        QTimer::singleShot(0, this, &QWidget::close);
}

qint32 frmComedor::codigoSalonActual() const
{
    return salonActual_ >= 0 && salonActual_ < int(salones_.size()) ? salones_[size_t(salonActual_)].Codigo : 0;
}

// Renders the whole room again: floor, seats with their names, then the grid lines on top. The
// occupied seats are queried on each call, so the colours are as recent as the last redraw; if
// that query fails, the error is shown and the seats are drawn as free. An index without a room
// gives an empty floor of standard size.
void frmComedor::MostrarPuestos(int salon)
{
    const bool haySalon = salon >= 0 && salon < int(salones_.size());
    const qint32 codigo = haySalon ? salones_[size_t(salon)].Codigo : 0;
    const int filas = haySalon ? FilasComedor(puestos_, codigo) : kFilasComedor;
    // The plan is resized first because the image takes its size, and the drag handlers work out
    // the number of rows from its height.
    p->setFixedSize(kColumnasComedor * kCelda, filas * kCelda);

    QImage img(p->size(), QImage::Format_RGB32);
    QPainter pt(&img);
    const QImage suelo = ImagenSueloComedor();
    for (int y = 0; y < img.height(); y += suelo.height())
        for (int x = 0; x < img.width(); x += suelo.width())
            pt.drawImage(x, y, suelo);

    if (haySalon) {
        QSet<qint32> ocupados;
        try {
            ocupados = PuestosOcupados(baseComedor());
        } catch (const std::exception& e) {
            MostrarError(e);
        }
        QFont letra = font();
        letra.setPointSize(7);
        pt.setFont(letra);
        for (const DatosPuesto& d : puestos_) {
            if (d.Salon != codigo)
                continue;
            const QRect celda(d.Horizontal * kCelda, d.Vertical * kCelda, kCelda, kCelda);
            pt.drawImage(celda, ImagenDePuesto(d, ocupados.contains(d.Codigo)));
            // The name under the picture, on up to two lines.
            const QRect zona(celda.x() + 1, celda.y() + 37, kCelda - 2, kCelda - 38);
            const int flags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;
            // The measured text is cut to the name strip so that the pale backing of a long name
            // does not spill into the cell below.
            const QRect usado = pt.boundingRect(zona, flags, d.Nombre).intersected(zona);
            pt.fillRect(usado.adjusted(-1, 0, 1, 0), QColor(255, 255, 255, 210));
            pt.setPen(Qt::black);
            pt.drawText(zona, flags, d.Nombre);
        }
    }
    pt.setPen(QColor(63, 66, 15));
    for (int x = kCelda; x < img.width(); x += kCelda)
        pt.drawLine(x, 0, x, img.height());
    for (int y = kCelda; y < img.height(); y += kCelda)
        pt.drawLine(0, y, img.width(), y);
    // Painting ends before the image is handed to dibujo_, from which the plan widget repaints.
    pt.end();
    dibujo_ = img;
    p->update();
}

// Keeps button, combo box and salonActual_ in step: indice 3 checks button 3, sets salonActual_ to
// 2 and selects combo entry 2. Changing room locks the seats again, but moves not yet saved are
// kept, as puestos_ holds the seats of all rooms.
void frmComedor::on_optSalon_Click(int indice)
{
    if (indice < 1 || indice >= int(optSalon.size()))
        return;
    optSalon[size_t(indice)]->setChecked(true);
    salonActual_ = indice - 1;
    MostrarPuestos(salonActual_);
    comSalon->setCurrentIndex(indice - 1);
    boton(QStringLiteral("bloquear"))->setChecked(true);
}

// Shifts the combo box's count from 0 to the buttons' count from 1.
void frmComedor::on_comSalon_Click(int indice)
{
    on_optSalon_Click(indice + 1);
}

// Remembers the seat under the pointer by its index in puestos_. This happens with the lock on as
// well, because a press may turn out to be a click that picks the seat.
void frmComedor::PlanoPulsado(const QPoint& punto)
{
    const QPoint c = celdaDe(punto);
    const int i = PuestoEnCelda(puestos_, codigoSalonActual(), c.x(), c.y());
    if (i < 0)
        return;
    p->MostrarMarco(c);
    arrastrado_ = i;
}

// The marker is held inside the plan while the pointer may wander out: a column of -1 is shown at
// 0. This affects the display alone, since PlanoSoltado works from the real cell.
void frmComedor::PlanoMovido(const QPoint& punto)
{
    if (boton(QStringLiteral("bloquear"))->isChecked() || arrastrado_ < 0)
        return;
    const QPoint c = celdaDe(punto);
    const int filas = p->height() / kCelda;
    p->MostrarMarco({std::clamp(c.x(), 0, kColumnasComedor - 1), std::clamp(c.y(), 0, filas - 1)});
}

// The drag is ended first, so no return below leaves a seat held. With a seat in column 2, row 1,
// a release there is a click and goes to ElegirPuesto even when locked; a release in column 3 is a
// move and needs the lock off. Redrawing and marking unsaved changes happen just when SoltarPuesto
// reports success.
void frmComedor::PlanoSoltado(const QPoint& punto)
{
    p->OcultarMarco();
    const int cogido = arrastrado_;
    arrastrado_ = -1;
    if (cogido < 0)
        return;
    const QPoint c = celdaDe(punto);
    const DatosPuesto& d = puestos_[size_t(cogido)];
    if (d.Horizontal == c.x() && d.Vertical == c.y()) {
        ElegirPuesto(d.TextoPuesto);
        return;
    }
    if (boton(QStringLiteral("bloquear"))->isChecked())
        return;
    if (SoltarPuesto(puestos_, cogido, c.x(), c.y(), p->height() / kCelda)) {
        MostrarPuestos(salonActual_);
        boton(QStringLiteral("guardar"))->setEnabled(true);
    }
}

// Outside ticket use a click has no effect. The result is set before close(), which still passes
// through closeEvent, so unsaved moves are asked about first.
void frmComedor::ElegirPuesto(const QString& texto)
{
    if (!VerTicket)
        return;
    Resultado = FormatearValor(ExtraerCodigo(texto));
    Eleccion = true;
    close();
}

// Rearranges the current room in memory after confirmation; the stored positions stay as they were
// until saving.
void frmComedor::OrdenarPuestosSalon()
{
    if (Mensaje(QStringLiteral("Los puestos de este salón se van a ordenar, pulse Aceptar para distribuir una nueva "
                               "ubicación. No obstante los cambios no quedarán guardados hasta que no pulse el botón "
                               "Guardar."),
                Botones::AceptarCancelar, Icono::Informacion)
        != Respuesta::Aceptar)
        return;
    OrdenarPuestos(puestos_, codigoSalonActual());
    boton(QStringLiteral("guardar"))->setEnabled(true);
    MostrarPuestos(salonActual_);
}

// Passes the seats of all rooms, not just the one on view. The save action is disabled only after
// success, so a failed write still counts as unsaved, and the answer tells closeEvent whether it
// may go on.
bool frmComedor::GuardarPosicionesPlano()
{
    try {
        GuardarPosiciones(baseComedor(), puestos_);
    } catch (const std::exception& e) {
        MostrarError(e);
        return false;
    }
    boton(QStringLiteral("guardar"))->setEnabled(false);
    return true;
}

void frmComedor::on_toolFichero_ButtonClick(const QString& clave)
{
    if (clave == QLatin1String("guardar"))
        GuardarPosicionesPlano();
    else if (clave == QLatin1String("resetear"))
        OrdenarPuestosSalon();
    else if (clave == QLatin1String("ayuda"))
        MostrarAyuda(objectName());
    else if (clave == QLatin1String("salir"))
        close();
}

void frmComedor::keyPressEvent(QKeyEvent* evento)
{
    if (evento->key() == Qt::Key_F1) {
        MostrarAyuda(objectName());
        return;
    }
    // QDialog would answer Escape by hiding the window without a close event; calling close()
    // makes sure the question about unsaved changes is asked.
    if (evento->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QDialog::keyPressEvent(evento);
}

// With changes pending, "No" closes and drops them, and "Sí" closes once they are stored.
// Cancelling, dismissing the question or a failed save keeps the window open with the changes
// intact.
void frmComedor::closeEvent(QCloseEvent* evento)
{
    if (boton(QStringLiteral("guardar"))->isEnabled()) {
        const Respuesta r = Mensaje(QStringLiteral("El diseño del salón actual ha sufrido modificaciones. "
                                                   "¿Desea guardar los cambios?"),
                                    Botones::SiNoCancelar, Icono::Pregunta, windowTitle());
        if (r == Respuesta::Cancelar || r == Respuesta::Cerrar || (r == Respuesta::Si && !GuardarPosicionesPlano())) {
            evento->ignore();
            return;
        }
    }
    QDialog::closeEvent(evento);
}

} // namespace brv
