#include "masters/ventanas/ControlesPersona.h"

#include "core/Dialogos.h"
#include "core/ModGlobales.h"
#include "core/Rutas.h"
#include "core/modErrores.h"
#include "core/modFormatos.h"
#include "masters/ComprobacionesFicha.h"
#include "platform/settings/Configuracion.h"

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QToolBar>

namespace brv {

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
