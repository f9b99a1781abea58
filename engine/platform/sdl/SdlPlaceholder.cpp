namespace Quenbrook {
int SdlPlaceholder() {
    return 0;
}
} // namespace Quenbrook
