#pragma once
// Every message box, question, input box and file or folder dialog of the
// program goes through this module. The program installs the widget
// implementation at start-up; tests install a scripted one that answers
// from a queue and keeps what was asked.

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace brv {

enum class Icono { Ninguno, Informacion, Pregunta, Exclamacion, Critico };
enum class Botones { Aceptar, AceptarCancelar, SiNo, SiNoCancelar, ReintentarCancelar };
// Cerrar: the dialog was closed through its close box, where the caller
// tells that apart from its cancel button (the question dialog).
enum class Respuesta { Aceptar, Cancelar, Si, No, Reintentar, Cerrar };

struct PeticionDialogo {
    enum class Tipo { Mensaje, Texto, AbrirFichero, AbrirFicheros, GuardarFichero, Carpeta, Color };
    Tipo tipo = Tipo::Mensaje;
    QString titulo;
    QString texto;          // message, prompt or dialog caption
    QString valorInicial;   // input text, start folder or file name, colour "#rrggbb"
    QString filtro;         // file dialogs: "Texto (*.txt);;Todos (*.*)"
    Icono icono = Icono::Informacion;
    Botones botones = Botones::Aceptar;
    bool oculto = false;    // text input is masked (passwords)

    // A one-line text input with Accept and Cancel.
    static PeticionDialogo Texto(const QString& pregunta, const QString& titulo, const QString& valorInicial,
                                 bool oculto)
    {
        PeticionDialogo p;
        p.tipo = Tipo::Texto;
        p.texto = pregunta;
        p.titulo = titulo;
        p.valorInicial = valorInicial;
        p.oculto = oculto;
        p.botones = Botones::AceptarCancelar;
        return p;
    }
};

struct RespuestaDialogo {
    Respuesta boton = Respuesta::Aceptar; // Cancelar when the user cancelled
    QString texto;                        // typed text, chosen path (paths, one a line) or colour "#rrggbb"
};

class ProveedorDialogos {
public:
    virtual ~ProveedorDialogos() = default;
    virtual RespuestaDialogo mostrar(const PeticionDialogo& peticion) = 0;
    // Puts the normal mouse pointer back (after an hourglass) before a box shows.
    virtual void restablecerPuntero() {}
};

// Installs the implementation; returns the one it replaces.
std::unique_ptr<ProveedorDialogos> InstalarProveedorDialogos(std::unique_ptr<ProveedorDialogos> proveedor);

// The title of every box that does not name its own.
QString TituloAplicacion();
void FijarTituloAplicacion(const QString& titulo);

void RestablecerPuntero();

// Shows any request and gives the whole answer; the title defaults to the
// application title.
RespuestaDialogo MostrarDialogo(const PeticionDialogo& peticion);

// A message box; the title defaults to the application title.
Respuesta Mensaje(const QString& texto, Botones botones = Botones::Aceptar,
                  Icono icono = Icono::Informacion, const QString& titulo = QString());
// A yes/no question: true for "Sí".
bool PreguntaSiNo(const QString& texto, const QString& titulo = QString());
// An input box: the typed text, or nothing when the user cancelled.
std::optional<QString> PedirTextoDialogo(const QString& pregunta, const QString& titulo = QString(),
                                         const QString& valorInicial = QString(), bool oculto = false);
// File and folder dialogs: the chosen path, or "" when the user cancelled.
QString ElegirFicheroAbrir(const QString& titulo, const QString& carpeta = QString(),
                           const QString& filtro = QString());
// The open dialog choosing several files: their paths; none when cancelled.
QStringList ElegirFicherosAbrir(const QString& titulo, const QString& carpeta = QString(),
                                const QString& filtro = QString());
QString ElegirFicheroGuardar(const QString& titulo, const QString& nombre = QString(),
                             const QString& filtro = QString());
// The colour dialog: the colour chosen as "#rrggbb"; empty when cancelled.
QString ElegirColorDialogo(const QString& titulo, const QString& inicial = QString());
QString ElegirCarpetaDialogo(const QString& titulo, const QString& carpeta = QString());

} // namespace brv
