#include "masters/ventanas/ControlesPersona.h"

#include "core/Dialogos.h"
#include "core/ModGlobales.h"
#include "core/Rutas.h"
#include "core/UtilidadesSistema.h"
#include "core/modErrores.h"
#include "core/modFormatos.h"
#include "masters/ComprobacionesFicha.h"
#include "platform/settings/Configuracion.h"
#include "ui/VentanaFichero.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolBar>
#include <QUrl>

namespace brv {

void ColocarCamposFicha(const VentanaFichero& v, QGridLayout* origen, QGridLayout* destino,
                        const std::vector<int>& indices, const std::map<int, QLayout*>& compuestos, int columna,
                        int fila)
{
    for (int i : indices) {
        QLabel* eti = v.etiCampo[size_t(i)];
        QLineEdit* ed = v.campo(i);
        origen->removeWidget(eti);
        origen->removeWidget(ed);
        destino->addWidget(eti, fila, columna);
        if (auto it = compuestos.find(i); it != compuestos.end())
            destino->addLayout(it->second, fila, columna + 1);
        else
            destino->addWidget(ed, fila, columna + 1);
        ++fila;
    }
    destino->setColumnStretch(columna + 1, 1);
}

QHBoxLayout* CuentaEnLineaFicha(const VentanaFichero& v, QGridLayout* origen, int entidad, int sucursal, int dc,
                                int cuenta)
{
    auto* linea = new QHBoxLayout;
    for (int i : {entidad, sucursal, dc, cuenta}) {
        QLabel* eti = v.etiCampo[size_t(i)];
        origen->removeWidget(eti);
        origen->removeWidget(v.campo(i));
        linea->addWidget(eti);
        linea->addWidget(v.campo(i), i == cuenta ? 3 : 1);
    }
    return linea;
}

NotasFicha CrearNotasFicha(QWidget* padre)
{
    NotasFicha n;
    n.linea = new QHBoxLayout;
    auto* eti = new QLabel(QStringLiteral("Observaciones:"), padre);
    n.notas = new QPlainTextEdit(padre);
    n.notas->setObjectName(QStringLiteral("bdCampo19"));
    n.notas->setMinimumHeight(44);
    n.notas->setMaximumHeight(80);
    eti->setBuddy(n.notas);
    n.linea->addWidget(eti, 0, Qt::AlignTop);
    n.linea->addWidget(n.notas, 1);
    n.anotaciones = new QPushButton(QStringLiteral("Ano&taciones (F10)"), padre);
    n.anotaciones->setObjectName(QStringLiteral("btnAnotaciones"));
    n.anotaciones->setMinimumSize(130, 48);
    n.anotaciones->setFocusPolicy(Qt::NoFocus);
    n.linea->addWidget(n.anotaciones, 0, Qt::AlignTop);
    return n;
}

QLabel* CrearImagenFicha(QWidget* padre, const QString& nombre, const QString& consejo)
{
    auto* l = new QLabel(padre);
    l->setObjectName(nombre);
    l->setToolTip(consejo);
    l->setFixedSize(110, 110);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setScaledContents(true);
    return l;
}

BotonesImagenFicha CrearBotonesImagenFicha(QLineEdit* ruta, QWidget* padre)
{
    BotonesImagenFicha b;
    b.linea = new QHBoxLayout;
    b.linea->addWidget(ruta, 1);
    ruta->setMinimumWidth(64);
    const struct {
        QPushButton*& boton;
        const char* texto;
        const char* nombre;
        const char* consejo;
    } botones[] = {{b.abrir, "Abrir", "btnAbrir18", "Busca un archivo de imagen"},
                   {b.editar, "Ver", "btnEditar18", "Edita el archivo de imagen"},
                   {b.borrar, "Quitar", "btnBorrar18", "Elimina el archivo de imagen"}};
    for (const auto& d : botones) {
        d.boton = new QPushButton(QString::fromUtf8(d.texto), padre);
        d.boton->setObjectName(QString::fromLatin1(d.nombre));
        d.boton->setToolTip(QString::fromUtf8(d.consejo));
        d.boton->setMinimumSize(48, 36);
        d.boton->setMaximumWidth(60);
        d.boton->setFocusPolicy(Qt::NoFocus);
        b.linea->addWidget(d.boton);
    }
    return b;
}

void MostrarImagenFicha(QLabel* vista, const QImage& imagen)
{
    if (imagen.isNull())
        vista->clear();
    else
        vista->setPixmap(QPixmap::fromImage(imagen));
}

bool CargarImagenFicha(const QString& ruta, QImage& imagen, QLabel* vista)
{
    if (ruta.isEmpty()) {
        imagen = QImage();
        MostrarImagenFicha(vista, imagen);
        return true;
    }
    QImage nueva(RutaEnDatos(ruta));
    if (nueva.isNull()) {
        MostrarError(53, QStringLiteral("No se puede cargar la imagen %1").arg(ruta));
        return false;
    }
    imagen = nueva;
    MostrarImagenFicha(vista, imagen);
    return true;
}

QString ElegirImagenFicha(const QString& actual)
{
    return ElegirFicheroAbrir(QStringLiteral("Abrir imagen"), actual,
                              QStringLiteral("Archivos de imagen (*.bmp *.gif *.jpg)"));
}

bool EsImagenFicha(const QString& ruta)
{
    if (ruta.trimmed().isEmpty())
        return false;
    const QFileInfo info(RutaEnDatos(ruta));
    // A program is never opened, whatever its content.
    if (!info.isFile() || info.isExecutable())
        return false;
    // The desktop chooses what opens a file by its name: only a picture's name.
    const QByteArray sufijo = info.suffix().toLower().toLatin1();
    if (sufijo.isEmpty() || !QImageReader::supportedImageFormats().contains(sufijo))
        return false;
    // And by its content, never by its name alone.
    QFile f(info.absoluteFilePath());
    return f.open(QIODevice::ReadOnly) && !QImageReader::imageFormat(&f).isEmpty();
}

bool AbrirImagenFicha(const QString& ruta)
{
    if (ruta.trimmed().isEmpty())
        return false;
    if (!EsImagenFicha(ruta)) {
        Mensaje(QStringLiteral("El archivo %1 no es una imagen: no se abre.").arg(ruta), Botones::Aceptar,
                Icono::Informacion);
        return false;
    }
    EjecutarShell(QFileInfo(RutaEnDatos(ruta)).absoluteFilePath());
    return true;
}

QString DireccionCorreoFicha(const QString& correo)
{
    return QStringLiteral("mailto:") + QString::fromLatin1(QUrl::toPercentEncoding(correo.trimmed(), "@"));
}

bool AjusteSiFicha(const char* seccion, const char* clave)
{
    return LeerConfiguracion(QString::fromLatin1(seccion), QString::fromLatin1(clave)) == QLatin1String("Si");
}

void ComprobarCuentaAlSalir(QLineEdit* entidad, QLineEdit* sucursal, QLineEdit* dc, QLineEdit* cuenta)
{
    const RevisionDigitosControl r = RevisarDigitosControl(
        CuentaBancaria{entidad->text(), sucursal->text(), dc->text(), cuenta->text()}, AjusteSiFicha("Opciones", "ComprobarDC"));
    if (!r.escribir.isEmpty())
        dc->setText(r.escribir);
    // Typed digits are never replaced unasked: the user corrects them.
    if (r.error)
        Mensaje(kErrorDigitoControl, Botones::Aceptar, Icono::Critico);
}

void MostrarOtraMonedaFicha(QLabel* etiqueta, const QString& importe)
{
    if (!etiqueta)
        return;
    if (!MonedaDual || CambioMonedaSecundaria == 0) {
        etiqueta->clear();
        return;
    }
    const double v = ConvertirTextoASingle(importe);
    etiqueta->setText(MonedaPrincipal == 1 ? FormatearValor(v / CambioMonedaSecundaria, 2)
                                           : FormatearValor(v * CambioMonedaSecundaria, 1));
}

QAction* AnadirBotonPlantilla(QToolBar* barra, const QString& nombre, const QString& consejo,
                              std::function<void()> accion)
{
    QAction* antes = nullptr;
    for (QAction* a : barra->actions())
        if (a->objectName() == QLatin1String("duplicar"))
            antes = a;
    auto* plantilla = new QAction(QStringLiteral("Plantilla"), barra);
    plantilla->setObjectName(nombre);
    plantilla->setToolTip(consejo);
    barra->insertAction(antes, plantilla);
    if (QWidget* b = barra->widgetForAction(plantilla))
        b->setMinimumSize(56, 48);
    QObject::connect(plantilla, &QAction::triggered, barra, std::move(accion));
    return plantilla;
}

} // namespace brv
