#pragma once
// The interfaces that assistive technology gets for the toolkit's own
// controls. Each factory answers for its own kind of object, nullptr for the
// rest.
class QAccessibleInterface;
class QObject;
class QString;

QAccessibleInterface* ChooserAccessible(const QString& key, QObject* object);
QAccessibleInterface* FormAccessible(const QString& key, QObject* object);
QAccessibleInterface* GroupAccessible(const QString& key, QObject* object);
QAccessibleInterface* HeaderAccessible(const QString& key, QObject* object);
QAccessibleInterface* ListAccessible(const QString& key, QObject* object);
QAccessibleInterface* MemoAccessible(const QString& key, QObject* object);
