#pragma once
// The controls that the customer and employee windows share: the record's
// picture named by a path field, the bank account's control digits checked
// on leaving its fields, an amount's value in the other currency and the
// toolbar's "plantilla" button.

#include <QString>

#include <functional>
#include <map>
#include <vector>

class QAction;
class QGridLayout;
class QHBoxLayout;
class QLayout;
class QImage;
class QLabel;
class QPushButton;
class QLineEdit;
class QToolBar;
class QWidget;

namespace brv {

class VentanaFichero;

// Moves the label-and-box pairs of these fields from the page's grid
// `origen` down one column pair of `destino` (from `columna` and `fila`); a
// field with a row of its own in `compuestos` (the box with its buttons)
// takes that row.
void ColocarCamposFicha(const VentanaFichero& v, QGridLayout* origen, QGridLayout* destino,
                        const std::vector<int>& indices, const std::map<int, QLayout*>& compuestos, int columna,
                        int fila = 0);
// The bank account's four fields (entity, branch, control digits, number)
// moved from `origen` onto one line, the number the widest.
QHBoxLayout* CuentaEnLineaFicha(const VentanaFichero& v, QGridLayout* origen, int entidad, int sucursal, int dc,
                                int cuenta);

// The notes row: "Observaciones:" with its box (bdCampo19) and the button
// "Ano&taciones (F10)", which takes no focus.
struct NotasFicha {
    QHBoxLayout* linea = nullptr;
    QPlainTextEdit* notas = nullptr;
    QPushButton* anotaciones = nullptr;
};
NotasFicha CrearNotasFicha(QWidget* padre);
// The record's picture preview, 110 pixels square.
QLabel* CrearImagenFicha(QWidget* padre, const QString& nombre, const QString& consejo);

// The picture path field in a row with its three buttons "Abrir", "Ver"
// and "Quitar" (btnAbrir18, btnEditar18, btnBorrar18, none taking the
// focus), for the field's place in its page.
struct BotonesImagenFicha {
    QHBoxLayout* linea = nullptr;
    QPushButton* abrir = nullptr;
    QPushButton* editar = nullptr;
    QPushButton* borrar = nullptr;
};
BotonesImagenFicha CrearBotonesImagenFicha(QLineEdit* ruta, QWidget* padre);

// Shows the picture in the label, or none for a null picture.
void MostrarImagenFicha(QLabel* vista, const QImage& imagen);
// Loads the picture that `ruta` names (relative to the data folder) and
// shows it; an empty path clears it. False (after the error box) when the
// file is no picture: the picture shown before stays.
bool CargarImagenFicha(const QString& ruta, QImage& imagen, QLabel* vista);
// The file dialog for a picture, starting at the current path; "" when cancelled.
QString ElegirImagenFicha(const QString& actual);
// Opens the picture file that `ruta` names (relative to the data folder)
// with the desktop's viewer, only when it is a picture: its content reads
// as a picture, its name ends as a picture's, and it is no program. Any
// other file is refused with why and nothing is started or opened.
bool AbrirImagenFicha(const QString& ruta);
// Whether that file is such a picture.
bool EsImagenFicha(const QString& ruta);

// The "mailto:" address of a typed e-mail address, the address
// percent-encoded whole (its "@" aside), so nothing typed after it can add
// a subject, a body, an attachment or a second recipient.
QString DireccionCorreoFicha(const QString& correo);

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
