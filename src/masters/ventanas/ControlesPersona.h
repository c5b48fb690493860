#pragma once
// The controls that the customer, supplier, employee and sales agent
// windows share: the fields placed in columns, the account on one line, the
// notes row, the record's picture named by a path field with its buttons,
// the bank data completed and checked on leaving its fields, the IBAN
// button, the checks before a save, an amount's value in the other currency
// and the toolbar's "plantilla" button.

#include "platform/dao/Dao.h"

#include <QString>

#include <functional>
#include <initializer_list>
#include <map>
#include <vector>

class QAction;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QImage;
class QLabel;
class QLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QObject;
class QToolBar;
class QWidget;

namespace brv {

class VentanaFichero;
struct CampoFichero;
struct DescripcionFichero;

// The fields that the customer and supplier records share, by their index
// in bdCampo (both tables name those columns alike): appended to `campos`
// in the order given, on page `pestana` (-1: above the pages). The code
// (0) takes digits and the legal name (1) is required; the postal codes,
// the discount grid row, the payment method and the payment days take
// digits.
void AnadirCamposPersona(std::vector<CampoFichero>& campos, std::initializer_list<int> indices, int pestana);
// What else the two descriptions share: the list of codes and legal
// names, the three record pages and the three history pages (switched off
// in a quick add), the protected code 0, the name order and the question
// before a new record is left for an existing code.
void CompletarDescripcionPersona(DescripcionFichero& d);

// Moves the caption-and-box pairs of these fields from the page's grid
// `origen` down one column pair of `destino` (from `columna` and `fila`); a
// field with a row of its own in `compuestos` (its box with buttons or a
// name beside it) is placed as that row.
void ColocarColumnaFicha(const VentanaFichero& ventana, QGridLayout* origen, QGridLayout* destino,
                         const std::vector<int>& indices, const std::map<int, QLayout*>& compuestos, int columna,
                         int fila = 0);
// Places the fields in two columns of caption and box, the first half down
// the left, the rest down the right, from row `filaInicial` of `destino`,
// taking them out of `origen` as ColocarColumnaFicha does.
void ColocarCamposFicha(const VentanaFichero& ventana, QGridLayout* origen, QGridLayout* destino,
                        const std::vector<int>& indices, const std::map<int, QLayout*>& compuestos, int filaInicial);
// The bank account's four fields (entity, branch, control digits, number)
// moved from `origen` onto one line, the number the widest.
QHBoxLayout* CuentaEnLineaFicha(const VentanaFichero& ventana, QGridLayout* origen, int entidad, int sucursal, int dc,
                                int cuenta);

// A code field of another table in one row: the box, its search button
// ("...", btnBuscar<indice>) and the name label (etiNombre<indice>). The
// button opens the search over `tabla` (its "Codigo" and "Nombre") into the
// box and the label.
struct BusquedaFicha {
    QHBoxLayout* fila = nullptr;
    QPushButton* boton = nullptr;
    QLabel* nombre = nullptr;
};
BusquedaFicha CrearBusquedaFicha(QLineEdit* campo, int indice, const QString& tabla, const QString& consejo);

// The notes row: "Observaciones:" with its box (bdCampo19) and the button
// "Ano&taciones (F10)" (CrearBotonFicha), which takes no focus.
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
// The Word templates of the record (frm_Documentos, modal), through the
// window registry: a window not there yet is announced.
void AbrirPlantillaFicha(const QString& tabla, const QString& codigo);

// Leaving the entity code: an empty BIC box takes the entity's BIC (the
// unknown-entity placeholder when the table has none, which the save then
// refuses), an empty bank box the entity's name; a box already filled is
// never overwritten.
void CompletarBancoDeEntidad(QLineEdit* entidad, QLineEdit* bic, QLineEdit* banco);

// "Calcular IBAN": asks for the country ("ES" proposed) and writes the
// country and check digits of the account into `iban`. Cancelled or without
// a country nothing is written (check digits without their country are no
// IBAN); an account that gives none is told, titled `titulo`, and nothing
// is written either.
void CalcularIbanFicha(QLineEdit* entidad, QLineEdit* sucursal, QLineEdit* dc, QLineEdit* cuenta, QLineEdit* iban,
                       const QString& titulo);

// Calls `alSalir` with the field's index each time the user leaves one of
// the window's fields (a box or another window taking the focus is no leaving).
void AlSalirDeCamposFicha(VentanaFichero& ventana, std::function<void(int)> alSalir);
// What leaving a field of the customer and supplier records does alike:
// the postal codes (4 and 29) give their province with
// Opciones\ComprobarProvincia "Si"; the discount (22) and the credit
// limit (43) are shown as amounts; the entity (33) completes the BIC and
// the bank; the account (36) its control digits. False for another field.
// A look-up that cannot be made is thrown.
bool SalirDeCampoPersona(VentanaFichero& ventana, int indice);

// The e-mail and the web of a record (either may be null) as links: blue,
// with a hand pointer, each opened by a double click, once per click (the
// e-mail as its DireccionCorreoFicha, the web as typed; an empty one opens
// nothing). The filter answered is installed on them; installed on another
// of the window's controls too, its double clicks go to `otro`.
QObject* EnlacesFicha(QObject* dueno, QLineEdit* correo, QLineEdit* web,
                      std::function<void(QObject*)> otro = {});

// A button of the record a finger can hit, kept out of the focus order.
QPushButton* CrearBotonFicha(QWidget* padre, const QString& texto, const QString& nombre, int ancho);
// The tax regime (comImpuestos, "Solo I.V.A." at the start) and the
// carriage (comPortes, "Debidos") of a customer or supplier.
QComboBox* CrearListaImpuestos(QWidget* padre);
QComboBox* CrearListaPortes(QWidget* padre);
// Shows the stored regime and carriage (a regime other than the three
// keeps the list as it was; any carriage but "D" is "Pagados"); writes
// them back (with no regime chosen the stored one stays).
void MostrarImpuestosPortes(const dao::Recordset& rs, QComboBox* impuestos, QComboBox* portes);
void EscribirImpuestosPortes(dao::Recordset& rs, const QComboBox* impuestos, const QComboBox* portes);
// The page of shipping and other data of a customer or supplier, in
// `pagina` (the grid of that page of tabFichero): the frame "Datos de
// Envío" with the carriage list and fields 37 to 41, then the frame
// "Varios" with 42 to 44 (43 as its row in `compuestos`). Answers the
// carriage list, which marks the record changed when chosen.
QComboBox* CrearPaginaEnvioPersona(VentanaFichero& ventana, QGridLayout* pagina,
                                   const std::map<int, QLayout*>& compuestos);
// The "Calcular IBAN" button (cmdCalculoIban) under the bank fields of `rejilla`.
QPushButton* AnadirBotonCalculoIban(QGridLayout* rejilla, QWidget* padre);
// The three postal codes (4, 29, 38) shown with five digits.
void MostrarCodigosPostalesPersona(VentanaFichero& ventana, const dao::Recordset& rs);

// The fields of a person's record that RechazoDatosPersona checks, by
// their index in bdCampo.
struct CamposPersona {
    int nif, entidad, sucursal, dc, cuenta, iban, bic;
};
// Checks them before a save: a refusal is told (error icon, titled with the
// window's caption) with its field's page shown and the focus in it, and
// answers false; the typed values stay.
bool ComprobarDatosPersonaFicha(VentanaFichero& ventana, const CamposPersona& campos);
// The tax number, IBAN and BIC are stored in capitals.
void EscribirIdentificadoresPersona(const VentanaFichero& ventana, dao::Recordset& rs, const CamposPersona& campos);

} // namespace brv
