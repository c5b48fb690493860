#pragma once
// The two small shared dialogs that logic code opens: the question with a
// masked answer field (frmPreguntaContrasena, through the dialog module, so
// tests script its answers) and the wait window frmMensaje that stays on
// screen while a long operation runs.

#include <QString>

#include <memory>

namespace brv {

// How the question dialog was closed.
enum class CierrePregunta {
    Aceptar,       // "Aceptar": the answer is what was typed, possibly ""
    Cancelar,      // "Cancelar"
    CerrarVentana, // the window's close box
};

// The marker text that PreguntarTexto gives when the user presses "Cancelar".
inline const QString kRespuestaCancelada = QStringLiteral("esnulo");

// Asks one question with a masked answer field. Gives the typed answer, ""
// when the dialog is closed through its close box, and "esnulo" when the
// user presses "Cancelar". An answer that happens to read "esnulo" cannot be
// told from a cancel by its text, so callers that must tell them apart pass
// `cierre` and read how the dialog was closed.
QString PreguntarTexto(const QString& pregunta, const QString& titulo, const QString& defecto,
                       CierrePregunta* cierre = nullptr);

// The wait window. The program installs the window; without one the text is
// only kept (logic tests read it back).
class ProveedorMensajeEspera {
public:
    virtual ~ProveedorMensajeEspera() = default;
    virtual void mostrar(const QString& texto) = 0;
    virtual void ocultar() = 0;
};
std::unique_ptr<ProveedorMensajeEspera> InstalarMensajeEspera(std::unique_ptr<ProveedorMensajeEspera> proveedor);

// Shows the wait window with the text (replacing the text when it already
// shows), with the hourglass pointer, painted at once.
void MostrarMensajeEspera(const QString& texto);
// Closes the wait window and puts the normal pointer back.
void OcultarMensajeEspera();
// The text the wait window shows; "" while it is closed.
QString TextoMensajeEspera();

} // namespace brv
