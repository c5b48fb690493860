#pragma once
// The binding of the options window's pages to what they edit: the settings
// store and the columns of the company record "Datos Empresa".
//
// A page is a table of keys (PaginaOpciones): one row per control, naming
// the control, the setting (section and key) or the column it stands for
// and the rule by which a stored value is shown and a shown value is
// written. One loader, one check and one saver serve every page, so a page
// is described, not programmed; the window only lays its controls out and
// moves the values between them and the table (company/ventanas/
// ControlesOpciones.h). The device pages are tables of the same kind.
//
// A stored value that a rule cannot show (a picture number outside its
// list, a switch that is not a number, a null column) shows the row's
// default; it never stops a load. What the user typed is checked before
// anything is written (ComprobarOpciones), so a refused value stores
// nothing of any page.

#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <vector>

namespace dao {
class Recordset;
}

namespace brv {

enum class ReglaOpcion {
    // Switches of the settings.
    Si,     // ticked only for exactly "Si" (letter case counts); written "Si" or "No"
    No,     // ticked unless exactly "No" (absent shows ticked); written "Si" or "No"
    Uno,    // ticked only for exactly "1"; written "1" or "0"
    Lleno,  // ticked for any text at all; written "Si" or the empty text
    // Texts of the settings. An empty value shows the row's default.
    Texto,    // written as typed; an empty box writes the default
    TalCual,  // written exactly as typed, the empty text too
    Entero,   // a whole number from minimo to maximo: shown as its number, the
              // default for anything else; an empty box writes the default
    Relacion, // the exchange ratio: shown as stored, else the ratio in force
              // (CambioMonedaSecundaria); written in the ratio format after the
              // ratio in force has been set from it; an empty box writes the
              // ratio in force
    Secreto,  // a sealed secret (Secretos.h): never shown, kept while the box
              // is not typed into; a value stored in the clear is resealed on load
    // Lists, of the settings or of a column.
    Posicion, // the entry's position from 1, stored as its number; a value that
              // names no entry shows the entry of the default's position;
              // nothing is written without an entry chosen
    Lista,    // the entry's text; a text that names no entry shows the default
    // Columns of the company record.
    Campo,      // a yes/no column: ticked when True
    CampoByte,  // a number 0 to 255 shown as text; an empty box writes 0
    CampoLargo, // a 32-bit number shown as text; an empty box writes 0
    CampoTexto, // a text column, written as typed
    Contrasena, // the company password: the switch ticked when one is set; the
                // box beside it (companero) starts empty and an untouched box
                // keeps the stored hash; a typed text is stored hashed
                // (CifrarContrasena); the switch unticked stores none
    // A device's connection: a value of at least 10 characters whose first
    // 9 are "[Windows]" selects the printer option (companero) and the
    // printer entry after its first 11 characters in the row's list; any
    // other value the direct option (opcionDirecta). An empty value reads
    // claveAlternativa instead, when the row names one. Written "[Windows]. "
    // followed by the entry for the printer option, the empty text for the
    // direct one.
    Conexion,
};

// What a typed text must be before it is stored; an empty text always
// passes (its row's rule then writes the default or the empty text).
enum class ComprobacionOpcion {
    Ninguna,
    Codigos,    // control codes: whole numbers 0 to 255 separated by commas (CodigosControlValidos)
    Velocidad,  // a serial line's speed, read as the serial port reads it
    Paridad,    // its parity: N, E, O, M or S
    BitsDatos,  // its data bits: 5 to 8
    BitsParada, // its stop bits: 1, 1.5 or 2
    Entero,     // a whole number from minimo to maximo
    Equipo,     // a host name or a network address
    PuertoRed,  // a TCP port, 1 to 65535
};

// One row of a page's table.
struct ClaveOpcion {
    QString control;      // the control's name: "chkNIF", "bdCampo7", "TxtHi0"
    QString seccion;      // the settings section; empty for a column
    QString clave;        // the settings key, or the column's name
    ReglaOpcion regla = ReglaOpcion::TalCual;
    QString porDefecto;   // shown for an empty or unreadable value; for Posicion the position
    QString rotulo;       // the caption of a check box, or the label beside the control
    int longitud = 0;     // the longest text the box takes (0: any)
    QStringList opciones; // Posicion and Lista: the list's entries, in order
    int minimo = 0, maximo = 0; // Entero (rule or check): the whole numbers taken
    QString companero;    // Contrasena: the password box beside the switch;
                          // Conexion: the printer option button
    QString rotuloCompanero; // Conexion: the printer option's caption
    QString opcionDirecta;   // Conexion: the direct option button
    QString rotuloDirecta;   // Conexion: the direct option's caption
    QString claveAlternativa; // Conexion: the key read when the row's own is empty
    ComprobacionOpcion comprobacion = ComprobacionOpcion::Ninguna;
    bool marcaCambio = true; // whether editing the control marks the window changed
    QString nombre;       // how a refusal names the value; the caption when empty

    bool esCampo() const { return seccion.isEmpty(); }
};

// What a control shows, by the control's name.
struct ValorOpcion {
    bool marcado = false;  // a switch's tick
    QString texto;         // a box's text, or the entry of a list shown by its text
    int posicion = 0;      // the entry of a list shown by position, from 1 (0: none)
    bool guardado = false; // a secret or a password is stored (the box never shows it)
    bool tecleado = false; // the secret's or password's box was typed into since the load
};
using ValoresOpciones = std::map<QString, ValorOpcion>;

// One page: its category in the window's list, its table, and the check of
// what its values say together (the agenda's hours), "" when they stand.
struct PaginaOpciones {
    QString categoria;
    std::vector<ClaveOpcion> claves;
    std::function<QString(const ValoresOpciones&)> comprobar;

    const ClaveOpcion* clave(const QString& control) const;
    bool tieneCampos() const;
};

// The values the page shows for what is stored. `empresa` is the company
// record positioned on its row, or null when there is none (its columns
// then show their defaults). A read that fails throws.
ValoresOpciones CargarOpciones(const PaginaOpciones& pagina, const dao::Recordset* empresa);
// Why the values cannot be stored: the first refusal, "" when they can.
QString ComprobarOpciones(const PaginaOpciones& pagina, const ValoresOpciones& valores);
// Writes every row of the page: the columns first, in one update of the
// company record (skipped when `empresa` is null), then the settings in one
// write, then each secret typed anew. A write that fails throws: the
// record's edit is cancelled and a failed write of the settings stores none
// of them.
void GuardarOpciones(const PaginaOpciones& pagina, const ValoresOpciones& valores, dao::Recordset* empresa);

} // namespace brv
