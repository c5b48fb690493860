#pragma once
// What the TicketBAI windows and the public-sector e-invoice window share:
// the certificate list (the certificates the signing library can sign
// with, behind the entry "Seleccione un Certificado"), storing a setting or
// the sealed password with a message when it cannot be stored, the tax type
// list's box, and the read-only fields and XML views of the history and
// LROE windows.

#include <QString>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace brv {

// The sections of the settings that hold them.
inline const QString kSeccionTbai = QStringLiteral("tBai");
inline const QString kSeccionFace = QStringLiteral("face");
inline const QString kSeccionFirma = QStringLiteral("Firma");

// Refills the list: empty when the library offers none; otherwise the
// placeholder and every name, with the stored certificate selected (the
// placeholder when it is not among them). Gives the selected name, or ""
// for the placeholder or an empty list. A failure of the library is shown
// with the standard error box and leaves the list empty.
QString RellenarListaCertificados(QComboBox* lista, const QString& guardado);

// Stores one setting; a failure is said at once, naming `que` ("el
// certificado"). Answers whether it was stored.
bool GuardarAjusteAvisando(const QString& seccion, const QString& clave, const QString& valor, const QString& que);
// Stores the certificate's password sealed; a failure is said at once.
void GuardarClaveAvisando(const QString& clave);

// Puts the code of the chosen tax type entry into the box and locks the
// box; for "Personalizado" unlocks it and leaves its text.
void AplicarEntradaImpuesto(const QComboBox* lista, QLineEdit* caja);

// A one-line field that shows a value read from an answer or a request.
QLineEdit* CampoLectura(QWidget* padre, const char* nombre);
// A multi-line view of an XML text, with its vertical scroll bar.
QPlainTextEdit* VistaXml(QWidget* padre, const char* nombre);
// An XML text indented for showing; a text that is no XML as it is.
QString XmlParaMostrar(const QString& texto);

} // namespace brv
