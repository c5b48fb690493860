#pragma once
// The controls that the customer and employee windows share: the record's
// picture named by a path field, the bank account's control digits checked
// on leaving its fields, an amount's value in the other currency and the
// toolbar's "plantilla" button.

#include <QString>

#include <functional>

class QAction;
class QImage;
class QLabel;
class QLineEdit;
class QToolBar;

namespace brv {

// Shows the picture in the label, or none for a null picture.
void MostrarImagenFicha(QLabel* vista, const QImage& imagen);
// Loads the picture that `ruta` names (relative to the data folder) and
// shows it; an empty path clears it. False (after the error box) when the
// file is no picture: the picture shown before stays.
bool CargarImagenFicha(const QString& ruta, QImage& imagen, QLabel* vista);
// The file dialog for a picture, starting at the current path; "" when cancelled.
QString ElegirImagenFicha(const QString& actual);

// Leaving a field of the account: computed control digits are written into
// an empty box unless the setting Opciones\ComprobarDC asks to check them,
// and digits that differ are told, never replaced unasked.
void ComprobarCuentaAlSalir(QLineEdit* entidad, QLineEdit* sucursal, QLineEdit* dc, QLineEdit* cuenta);

// The amount typed in `importe` in the other currency, in `etiqueta`
// (empty without dual currency).
void MostrarOtraMonedaFicha(QLabel* etiqueta, const QString& importe);

// Whether a setting of the application reads exactly "Si".
bool AjusteSiFicha(const char* seccion, const char* clave);

// Adds the "Plantilla" button before "duplicar", running `accion`.
QAction* AnadirBotonPlantilla(QToolBar* barra, const QString& nombre, const QString& consejo,
                              std::function<void()> accion);

} // namespace brv
