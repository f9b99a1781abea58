namespace Quenbrook {
int GamePlaceholder() {
    return 0;
}
} // namespace Quenbrook
